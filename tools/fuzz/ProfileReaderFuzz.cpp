// Fuzzes the profile reader: the encrypted bytes of a device or cloud copy, and the XML text
// inside. A profile that reads must write a document that reads back to the same text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/ProfileCodec.h"

namespace {

const Gorsefield::ProfileKey& Key() {
    static const Gorsefield::ProfileKey key = [] {
        std::string error;
        return *Gorsefield::ProfileKey::FromText("fuzzing-key-0123456789abcdefghij", error);
    }();
    return key;
}

void ExpectStableRoundTrip(const Gorsefield::PlayerData& player) {
    const auto first = Gorsefield::WritePlayerXml(player);
    if (!first) return;  // an unnamed enumeration value cannot come from a document
    const auto again = Gorsefield::ReadPlayerXml(*first);
    if (!again || Gorsefield::WritePlayerXml(*again) != first) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    if (auto player = Gorsefield::ReadPlayerXml(input)) ExpectStableRoundTrip(*player);
    // The same bytes as a device file: decrypt, check the text, parse.
    Gorsefield::DecodeFailure failure = Gorsefield::DecodeFailure::None;
    if (auto player = Gorsefield::DecodeProfile(input, Key(), &failure))
        ExpectStableRoundTrip(*player);
    // And the text encrypted, as the game would store it.
    if (auto bytes = Gorsefield::XMLEncryption::Encrypt(input, Key())) {
        auto text = Gorsefield::XMLEncryption::Decrypt(*bytes, Key());
        if (text && *text != input) __builtin_trap();
        if (!text && Gorsefield::IsValidUtf8(input)) __builtin_trap();
    }
    return 0;
}
