#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

namespace Gorsefield {

// The 32 key bytes of the profile cipher; wiped when it goes out of scope.
class ProfileKey {
public:
    static constexpr std::size_t Length = 32;

    // The key text must be exactly 32 printable ASCII characters. The message never quotes it.
    static std::optional<ProfileKey> FromText(std::string_view text, std::string& error);
    // From the deployment setting "profile_key".
    static std::optional<ProfileKey> FromSettings(std::string& error);

    ProfileKey(const ProfileKey& other) = default;
    ProfileKey& operator=(const ProfileKey& other) = default;
    ~ProfileKey();

    const unsigned char* Data() const { return _bytes.data(); }

private:
    ProfileKey() = default;
    std::array<unsigned char, Length> _bytes{};
};

// The profile file's cipher: AES-256 in ECB mode with PKCS#7 padding over the UTF-8 text, no
// header and no IV, as the stored profiles were written. It hides the text; it does not
// protect it from tampering.
class XMLEncryption {
public:
    static constexpr const char* KeySetting = "profile_key";

    enum class Failure {
        None,
        NoKey,   // the deployment supplies no usable key: nothing is wrong with the data
        Cipher,  // not a ciphertext of this key (length, padding)
        Text,    // deciphered, but not UTF-8 text
    };

    // With the key from the settings. Bytes travel in std::string.
    static std::optional<std::string> EncryptData(std::string_view toEncrypt,
                                                  std::string* error = nullptr);
    static std::optional<std::string> DecryptData(std::string_view toDecrypt,
                                                  Failure* failure = nullptr);

    static std::optional<std::string> Encrypt(std::string_view text, const ProfileKey& key);
    static std::optional<std::string> Decrypt(std::string_view bytes, const ProfileKey& key,
                                              Failure* failure = nullptr);

    // A start-up check: false, with a message for the player-facing error, when the
    // deployment's key is missing or malformed.
    static bool CheckKey(std::string& error);
};

bool IsValidUtf8(std::string_view text);

}  // namespace Gorsefield
