#pragma once

#include <vector>

#include "engine/math/Color.h"
#include "game/data/TrophyData.h"
#include "game/data/TrophyProgress.h"

namespace Gorsefield {

// How the trophies screen reads a trophy against the player's progress on its statistic.
namespace TrophyTiers {

// The tier the trophy stands in: the first whose running sum of targets is above `progress`,
// else the last; none for a trophy without tiers.
const TrophyTier* Current(const TrophyData& data, int progress);
// The tier a claim pays (the one at LastClaimedLevel) while one is waiting, else none.
const TrophyTier* Offered(const TrophyData& data, const TrophyProgress& progress);
// actual / target of the current tier; 0 without a tier, 1 for a tier without a target.
float Ratio(const TrophyData& data, const TrophyProgress& progress);
// The tier's colour: bronze, silver, gold, platinum, cyan for anything else.
Engine::Color Colour(TrophyLevels level);
// The player's progress on `data`'s statistic; a statistic never counted is not started.
TrophyProgress ProgressOf(const TrophyData& data);
// Display order: trophies with a claim waiting first, then by ActiveLevel, then by how far
// into its tier, both highest first; ties keep the catalogue's order.
std::vector<TrophyData> Sorted(const std::vector<TrophyData>& trophies);

}  // namespace TrophyTiers

}  // namespace Gorsefield
