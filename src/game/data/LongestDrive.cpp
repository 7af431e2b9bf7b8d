#include "game/data/LongestDrive.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

// The two figures of one drive are rounded apart, so they can differ by one step of the shown
// tenths; a kept figure further off belongs to another record (the profile was cleared, or an
// older build raised the longest drive without it).
constexpr float kSameDrive = 0.1f + 1e-3f;

}  // namespace

float ShownYardsOf(float internalYards) {
    const float shown = internalYards / TallowmereConstants::METERS_TO_YARDS_INTERNAL *
                        TallowmereConstants::METERS_TO_YARDS_EXTRENAL;
    return Engine::Mathf::RoundTo1Decimal(shown);
}

float BestDriveShownYards(const PlayerData& player) {
    const float converted = ShownYardsOf(player.LongestDrive);
    const float kept = player.LongestDriveYards;
    if (kept > 0.0f && std::fabs(kept - converted) <= kSameDrive) return kept;
    return converted;
}

bool RecordDrive(PlayerData& player, float internalYards, float shownYards) {
    if (internalYards > player.LongestDrive) {
        player.LongestDrive = internalYards;
        player.LongestDriveYards = shownYards;
        return true;
    }
    // A drive level with the record in internal yards can show a tenth more; the best must not
    // read less than a drive the player saw.
    if (internalYards == player.LongestDrive && shownYards > BestDriveShownYards(player))
        player.LongestDriveYards = shownYards;
    return false;
}

}  // namespace Gorsefield
