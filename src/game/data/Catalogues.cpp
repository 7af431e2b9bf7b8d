/*
 * Loads the content in a fixed order and stops at the first failure, so later catalogues are then
 * not loaded by this call. The upgrade costs are only checked; the table read here is dropped.
 */
#include "game/data/Catalogues.h"

#include "game/data/BallTrailCodex.h"
#include "game/data/ClubCodex.h"
#include "game/data/DailyRewards.h"
#include "game/data/FlagRewardCodex.h"
#include "game/data/TrophyCodex.h"
#include "game/data/UpgradeCost.h"

namespace Gorsefield {

bool LoadAllCatalogues(std::string& error) {
    return ClubCodex::Load(&error) && BallTrailCodex::Load(&error) &&
           FlagRewardCodex::Load(&error) && TrophyCodex::Load(&error) &&
           DailyRewards::Load(&error) && LoadUpgradeCosts(UpgradeCostsFile(), error).has_value();
}

}  // namespace Gorsefield
