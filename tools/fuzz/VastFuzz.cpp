// Fuzzes the VAST reader with whatever an ad server might send: a document, no fill or a
// refusal, and never an address that is not a web address.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "game/services/VastDocument.h"

namespace {

bool Web(const std::string& url) {
    return url.rfind("http://", 0) == 0 || url.rfind("https://", 0) == 0;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(FuzzInput::Text(data, size));
    const Gorsefield::VastResponse r = Gorsefield::ParseVast(text);
    if (r.kind == Gorsefield::VastResponse::Kind::Malformed && r.error.empty()) __builtin_trap();
    if (r.kind == Gorsefield::VastResponse::Kind::Wrapper && !Web(r.adTagUri)) __builtin_trap();
    for (const auto& m : r.ad.mediaFiles)
        if (!Web(m.url)) __builtin_trap();
    for (const auto& t : r.ad.tracking)
        if (!Web(t.url)) __builtin_trap();
    if (r.ad.skipOffset && !(*r.ad.skipOffset >= 0.0)) __builtin_trap();
    if (const auto picked = Gorsefield::PickMediaFile(r.ad.mediaFiles)) {
        if (picked->delivery != "progressive") __builtin_trap();
    }
    (void)Gorsefield::ParseVastTime(text);
    (void)Gorsefield::WithErrorCode(text, 405);
    return 0;
}
