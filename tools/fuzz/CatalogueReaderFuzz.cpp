// Fuzzes the catalogue reader with all five catalogue kinds: reading never crashes, and a
// catalogue that reads and passes its rules writes a document that reads back the same.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "game/data/BallTrailCodex.h"
#include "game/data/ClubCodex.h"
#include "game/data/DailyRewards.h"
#include "game/data/FlagRewardCodex.h"
#include "game/data/TrophyCodex.h"

namespace {

template <class Codex>
void Check(std::string_view input) {
    std::string error;
    const auto codex = Codex::Parse(input, error);
    if (!codex) {
        if (error.empty()) __builtin_trap();  // a refusal always says why
        return;
    }
    const auto first = codex->ToXml();
    if (!first) __builtin_trap();
    const auto again = Codex::Parse(*first, error);
    if (!again || again->ToXml() != first) __builtin_trap();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    Check<Gorsefield::ClubCodex>(input);
    Check<Gorsefield::BallTrailCodex>(input);
    Check<Gorsefield::FlagRewardCodex>(input);
    Check<Gorsefield::TrophyCodex>(input);
    Check<Gorsefield::DailyRewards>(input);
    return 0;
}
