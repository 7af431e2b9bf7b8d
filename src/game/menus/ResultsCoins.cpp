#include "game/menus/ResultsCoins.h"

#include <algorithm>
#include <cmath>

#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

int FlagCoins(std::optional<int> flagReward, int holeRewardLevel) {
    if (!flagReward) return 0;
    // A corrupt profile must not turn a flag into a debt.
    return *flagReward + TallowmereConstants::UPGRADE_FLAG_REWARD * std::max(0, holeRewardLevel);
}

ResultsCoins CoinsForDrive(float yards, int flagCoins, bool coinsBonus) {
    ResultsCoins coins;
    // A drive that rolled backwards earns nothing rather than taking coins away.
    const float shown = std::max(0.0f, yards) * TallowmereConstants::RESULTS_DISTANCE_COIN_FACTOR;
    coins.Distance = static_cast<int>(std::nearbyint(shown));
    coins.Flag = flagCoins;
    coins.Total = coins.Distance + coins.Flag;
    if (coinsBonus) {
        coins.Total *= 2;
        coins.Doubled = true;
    }
    return coins;
}

}  // namespace Gorsefield
