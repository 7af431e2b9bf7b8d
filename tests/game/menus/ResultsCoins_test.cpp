#include "game/menus/ResultsCoins.h"

#include <gtest/gtest.h>

namespace Gorsefield {
namespace {

struct CoinCase {
    const char* name;
    float yards;
    std::optional<int> flagReward;
    int holeRewardLevel;
    bool coinsBonus;
    ResultsCoins expected;
};

TEST(ResultsCoins, DistanceFlagAndBonusTable) {
    const CoinCase cases[] = {
        {"plain drive", 100.0f, std::nullopt, 0, false, {125, 0, 125, false}},
        {"flag with hole reward 2", 0.0f, 50, 2, false, {0, 90, 90, false}},
        {"bonus doubles the total only", 100.0f, 50, 2, true, {125, 90, 430, true}},
        {"half rounds to even (down)", 2.0f, std::nullopt, 0, false, {2, 0, 2, false}},
        {"half rounds to even (up)", 6.0f, std::nullopt, 0, false, {8, 0, 8, false}},
        {"ball left the hole", 10.0f, std::nullopt, 3, false, {12, 0, 12, false}},
        {"backwards drive earns nothing", -40.0f, std::nullopt, 0, true, {0, 0, 0, true}},
    };
    for (const CoinCase& c : cases) {
        SCOPED_TRACE(c.name);
        const ResultsCoins got =
            CoinsForDrive(c.yards, FlagCoins(c.flagReward, c.holeRewardLevel), c.coinsBonus);
        EXPECT_EQ(got.Distance, c.expected.Distance);
        EXPECT_EQ(got.Flag, c.expected.Flag);
        EXPECT_EQ(got.Total, c.expected.Total);
        EXPECT_EQ(got.Doubled, c.expected.Doubled);
    }
}

TEST(ResultsCoins, NegativeUpgradeLevelAddsNothing) {
    EXPECT_EQ(FlagCoins(50, -3), 50);
}

}  // namespace
}  // namespace Gorsefield
