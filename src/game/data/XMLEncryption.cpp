/*
 * Encrypts and decrypts profile text with OpenSSL and checks the key and the text around it.
 * EncryptData and DecryptData build a ProfileKey from the settings for each call and pass it to
 * Encrypt and Decrypt, which work on whole buffers in memory. Failures come back as an empty
 * optional, with a message or a Failure value when the caller asks for one. Decrypted bytes are
 * returned only after they pass IsValidUtf8.
 */
#include "game/data/XMLEncryption.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <climits>
#include <cstdint>
#include <memory>

#include "engine/platform/Settings.h"
#include "game/data/xml/PlainAscii.h"

namespace Gorsefield {
namespace {

// Lets unique_ptr release the OpenSSL context on every return path, including the early ones.
struct ContextFree {
    void operator()(EVP_CIPHER_CTX* context) const { EVP_CIPHER_CTX_free(context); }
};
using Context = std::unique_ptr<EVP_CIPHER_CTX, ContextFree>;

// The AES block size in bytes. Padding adds 1 to 16 bytes, so one extra block is the most a text
// can grow.
constexpr std::size_t BlockSize = 16;

void SetFailure(XMLEncryption::Failure* out, XMLEncryption::Failure value) {
    if (out) *out = value;
}

}  // namespace

// An ordinary fill of memory that is about to die may be optimised away; OPENSSL_cleanse is not.
// Each copy of a key wipes its own bytes.
ProfileKey::~ProfileKey() {
    OPENSSL_cleanse(_bytes.data(), _bytes.size());
}

std::optional<ProfileKey> ProfileKey::FromText(std::string_view text, std::string& error) {
    if (text.size() != Length) {
        error = "the profile key (setting \"" + std::string(XMLEncryption::KeySetting) +
                "\") must be 32 ASCII characters, not " + std::to_string(text.size());
        return std::nullopt;
    }
    ProfileKey key;
    // Positions in the message count from 1, so a bad first byte is reported as character 1. On
    // failure the partly filled key is wiped by its destructor.
    for (std::size_t i = 0; i < Length; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x20 || c > 0x7e) {
            error = "the profile key (setting \"" + std::string(XMLEncryption::KeySetting) +
                    "\") must be printable ASCII; character " + std::to_string(i + 1) + " is not";
            return std::nullopt;
        }
        key._bytes[i] = c;
    }
    return key;
}

std::optional<ProfileKey> ProfileKey::FromSettings(std::string& error) {
    std::optional<std::string> text = Engine::Settings::Get(XMLEncryption::KeySetting);
    if (!text) {
        error = "no profile key: the deployment settings lack \"" +
                std::string(XMLEncryption::KeySetting) + "\" (or GORSEFIELD_PROFILE_KEY)";
        return std::nullopt;
    }
    auto key = FromText(*text, error);
    // Wipes the local copy of the setting's text whether or not it made a valid key, so this must
    // stay after FromText and before the return.
    OPENSSL_cleanse(text->data(), text->size());
    return key;
}

std::optional<std::string> XMLEncryption::EncryptData(std::string_view toEncrypt,
                                                      std::string* error) {
    std::string problem;
    const auto key = ProfileKey::FromSettings(problem);
    if (!key) {
        if (error) *error = problem;
        return std::nullopt;
    }
    auto bytes = Encrypt(toEncrypt, *key);
    if (!bytes && error) *error = "the cipher failed";
    return bytes;
}

std::optional<std::string> XMLEncryption::DecryptData(std::string_view toDecrypt,
                                                      Failure* failure) {
    std::string problem;
    const auto key = ProfileKey::FromSettings(problem);
    if (!key) {
        SetFailure(failure, Failure::NoKey);
        return std::nullopt;
    }
    return Decrypt(toDecrypt, *key, failure);
}

std::optional<std::string> XMLEncryption::Encrypt(std::string_view text, const ProfileKey& key) {
    // OpenSSL takes lengths as int, and the padded size has to fit too, hence the block taken off
    // the limit.
    if (text.size() > static_cast<std::size_t>(INT_MAX) - BlockSize) return std::nullopt;
    Context context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_EncryptInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, key.Data(), nullptr) != 1)
        return std::nullopt;
    // Room for the text and its padding. A text of 20 bytes gets a 36-byte buffer: the update
    // writes 16 bytes, the final call writes the padded last 16, and the resize cuts the result to
    // 32. A text of exactly 16 bytes also becomes 32, because padding is always added.
    std::string out(text.size() + BlockSize, '\0');
    int written = 0;
    int tail = 0;
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    if (EVP_EncryptUpdate(context.get(), buffer, &written,
                          reinterpret_cast<const unsigned char*>(text.data()),
                          static_cast<int>(text.size())) != 1 ||
        EVP_EncryptFinal_ex(context.get(), buffer + written, &tail) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + tail));
    return out;
}

std::optional<std::string> XMLEncryption::Decrypt(std::string_view bytes, const ProfileKey& key,
                                                  Failure* failure) {
    // Set in advance so that each early return below reports Cipher; only the later steps replace
    // it.
    SetFailure(failure, Failure::Cipher);
    // Padded output is never empty and fills whole blocks, so lengths such as 0 or 20 are refused
    // before the cipher runs.
    if (bytes.empty() || bytes.size() % BlockSize != 0 ||
        bytes.size() > static_cast<std::size_t>(INT_MAX))
        return std::nullopt;
    Context context(EVP_CIPHER_CTX_new());
    if (!context ||
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_ecb(), nullptr, key.Data(), nullptr) != 1)
        return std::nullopt;
    std::string out(bytes.size() + BlockSize, '\0');
    int written = 0;
    int tail = 0;
    auto* buffer = reinterpret_cast<unsigned char*>(out.data());
    // The update holds back the last block until the final call has checked and removed its
    // padding. For 32 bytes holding a 20-byte text, the update writes 16 and the final call 4.
    if (EVP_DecryptUpdate(context.get(), buffer, &written,
                          reinterpret_cast<const unsigned char*>(bytes.data()),
                          static_cast<int>(bytes.size())) != 1 ||
        EVP_DecryptFinal_ex(context.get(), buffer + written, &tail) != 1)
        return std::nullopt;
    out.resize(static_cast<std::size_t>(written + tail));
    // A wrong key can now and then leave bytes that look like valid padding, so the text itself is
    // checked as well.
    if (!IsValidUtf8(out)) {
        SetFailure(failure, Failure::Text);
        return std::nullopt;
    }
    SetFailure(failure, Failure::None);
    return out;
}

bool XMLEncryption::CheckKey(std::string& error) {
    return ProfileKey::FromSettings(error).has_value();
}

// Walks the text one character at a time, jumping over ASCII runs. Empty text is valid.
bool IsValidUtf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        i = Xml::EndOfAscii(text, i);
        if (i == text.size()) break;
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            ++i;
            continue;
        }
        // The lead byte gives the sequence length and the top bits of the code point. A stray
        // continuation byte, or a lead of 0xf8 and above, matches no pattern and fails.
        std::size_t length = 0;
        std::uint32_t code = 0;
        if ((c & 0xe0) == 0xc0) {
            length = 2;
            code = c & 0x1f;
        } else if ((c & 0xf0) == 0xe0) {
            length = 3;
            code = c & 0x0f;
        } else if ((c & 0xf8) == 0xf0) {
            length = 4;
            code = c & 0x07;
        } else {
            return false;
        }
        // Refuses a sequence cut off by the end of the text before the loop below reads past it.
        if (i + length > text.size()) return false;
        for (std::size_t k = 1; k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            if ((next & 0xc0) != 0x80) return false;
            // Each continuation byte adds six bits: E2 82 AC starts as 0x2, becomes 0x82 and ends
            // as 0x20AC.
            code = (code << 6) | (next & 0x3f);
        }
        // The lowest code point that needs each length, indexed by length; entries 0 and 1 are
        // only fillers. It catches overlong forms: C0 80 decodes to 0, below the 0x80 that two
        // bytes require. Surrogates and codes above 0x10ffff are refused too.
        static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (code < smallest[length] || code > 0x10ffff || (code >= 0xd800 && code <= 0xdfff))
            return false;
        i += length;
    }
    return true;
}

}  // namespace Gorsefield
