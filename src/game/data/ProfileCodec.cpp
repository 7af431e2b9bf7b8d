/*
 * Turns a profile into encrypted bytes and back, with XML text as the step between. Encoding
 * writes the XML and then encrypts it; decoding decrypts first and hands the text to FromText,
 * where both decoding overloads meet. FromText tells a cipher failure from a bad document and
 * fills the caller's reports. The overloads without a key differ: encoding fetches one from the
 * settings itself, while decoding leaves that to DecryptData. Failure gives an empty optional, and
 * the report pointers may be null.
 */
#include "game/data/ProfileCodec.h"

#include "game/data/xml/XmlArchive.h"

namespace Gorsefield {
namespace {

void Set(DecodeFailure* out, DecodeFailure value) {
    if (out) *out = value;
}

DecodeFailure FromCipher(XMLEncryption::Failure failure) {
    switch (failure) {
        case XMLEncryption::Failure::NoKey:
            return DecodeFailure::NoKey;
        case XMLEncryption::Failure::Text:
            return DecodeFailure::Text;
        case XMLEncryption::Failure::Cipher:
            return DecodeFailure::Cipher;
        case XMLEncryption::Failure::None:
            break;
    }
    return DecodeFailure::None;
}

// Document has no fixed sentence because FromText builds that message from the parser's own
// reason.
const char* Describe(DecodeFailure failure) {
    switch (failure) {
        case DecodeFailure::NoKey:
            return "no profile key is configured";
        case DecodeFailure::Cipher:
            return "does not decrypt with this key";
        case DecodeFailure::Text:
            return "decrypts to something that is not UTF-8 text";
        case DecodeFailure::Document:
        case DecodeFailure::None:
            break;
    }
    return "";
}

// An absent text means decryption failed, and only then is cipherFailure used. A text that is
// present but empty still goes to the parser, which decides whether it is a profile.
std::optional<PlayerData> FromText(std::optional<std::string> text,
                                   XMLEncryption::Failure cipherFailure, DecodeFailure* failure,
                                   std::string* error) {
    if (!text) {
        Set(failure, FromCipher(cipherFailure));
        if (error) *error = Describe(FromCipher(cipherFailure));
        return std::nullopt;
    }
    std::string problem;
    auto player = ReadPlayerXml(*text, &problem);
    if (!player) {
        Set(failure, DecodeFailure::Document);
        if (error) *error = "decrypts but is not a profile: " + problem;
        return std::nullopt;
    }
    // Overwrites what an earlier call left in the caller's variable. The error string is not
    // touched on success.
    Set(failure, DecodeFailure::None);
    return player;
}

}  // namespace

std::optional<std::string> WritePlayerXml(const PlayerData& player, std::string* error) {
    return Xml::WriteDocument(player, PlayerData::RootName, error);
}

std::optional<PlayerData> ReadPlayerXml(std::string_view text, std::string* error) {
    return Xml::ReadDocument<PlayerData>(text, PlayerData::RootName, error);
}

std::optional<std::string> EncodeProfile(const PlayerData& player, std::string* error) {
    std::string problem;
    // The reason is collected locally because error may be null, while FromSettings takes a
    // reference.
    const auto key = ProfileKey::FromSettings(problem);
    if (!key) {
        if (error) *error = problem;
        return std::nullopt;
    }
    return EncodeProfile(player, *key, error);
}

std::optional<std::string> EncodeProfile(const PlayerData& player, const ProfileKey& key,
                                         std::string* error) {
    auto text = WritePlayerXml(player, error);
    // WritePlayerXml was given error and reports its own reason, so no message is added here.
    if (!text) return std::nullopt;
    auto bytes = XMLEncryption::Encrypt(*text, key);
    if (!bytes && error) *error = "the cipher failed";
    return bytes;
}

std::optional<PlayerData> DecodeProfile(std::string_view bytes, DecodeFailure* failure,
                                        std::string* error) {
    // Receives the reason from the cipher so that FromText can translate it into a DecodeFailure.
    XMLEncryption::Failure cipherFailure = XMLEncryption::Failure::None;
    auto text = XMLEncryption::DecryptData(bytes, &cipherFailure);
    return FromText(std::move(text), cipherFailure, failure, error);
}

// Takes the same path as the overload above, but decrypts with the caller's key.
std::optional<PlayerData> DecodeProfile(std::string_view bytes, const ProfileKey& key,
                                        DecodeFailure* failure, std::string* error) {
    XMLEncryption::Failure cipherFailure = XMLEncryption::Failure::None;
    auto text = XMLEncryption::Decrypt(bytes, key, &cipherFailure);
    return FromText(std::move(text), cipherFailure, failure, error);
}

}  // namespace Gorsefield
