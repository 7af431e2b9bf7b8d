#include "game/menus/ResultsCoins.h"

#include <algorithm>

#include "game/core/SaturatingRound.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/TrophyManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

int FlagCoins(std::optional<int> flagReward, int holeRewardLevel) {
    if (!flagReward) return 0;
    // A corrupt profile must not turn a flag into a debt, nor a huge level wrap around.
    const double upgrade = static_cast<double>(TallowmereConstants::UPGRADE_FLAG_REWARD) *
                           std::max(0, holeRewardLevel);
    return SaturatingAdd(*flagReward, RoundToIntSaturating(upgrade));
}

ResultsCoins CoinsForDrive(float yards, int flagCoins, bool coinsBonus) {
    ResultsCoins coins;
    // A drive that rolled backwards earns nothing rather than taking coins away.
    const float shown = std::max(0.0f, yards) * TallowmereConstants::RESULTS_DISTANCE_COIN_FACTOR;
    // A ball far down the course pays the most coins an int holds, never a wrapped debt.
    coins.Distance = RoundToIntSaturating(shown);
    coins.Flag = flagCoins;
    coins.Total = SaturatingAdd(coins.Distance, coins.Flag);
    if (coinsBonus) {
        coins.Total = SaturatingAdd(coins.Total, coins.Total);
        coins.Doubled = true;
    }
    return coins;
}

}  // namespace Gorsefield
