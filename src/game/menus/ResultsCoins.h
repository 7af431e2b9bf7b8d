#pragma once

#include <optional>

namespace Gorsefield {

// The coins one results screen credits: distance and holed flag as shown, and the total.
struct ResultsCoins {
    int Distance = 0;
    int Flag = 0;
    int Total = 0;
    bool Doubled = false;
};

// A holed flag's coins: its own reward plus the hole-reward upgrade; none once the ball left.
int FlagCoins(std::optional<int> flagReward, int holeRewardLevel);

// Distance coins round half to even; the coins bonus doubles only the total.
ResultsCoins CoinsForDrive(float yards, int flagCoins, bool coinsBonus);

}  // namespace Gorsefield
