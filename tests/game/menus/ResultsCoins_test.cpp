/*
 * Checks the coin arithmetic of a finished drive through plain function calls, with no scene or
 * runtime. Each table row goes through FlagCoins first, and its result feeds CoinsForDrive
 * together with the yards and the bonus flag. The four fields of the result are then compared one
 * by one, so a failure names both the row and the field.
 */
#include "game/menus/ResultsCoins.h"

#include <gtest/gtest.h>

#include <climits>
#include <limits>

namespace Gorsefield {
namespace {

constexpr int kMax = INT_MAX;

struct CoinCase {
    const char* name;
    float yards;
    std::optional<int> flagReward;
    int holeRewardLevel;
    bool coinsBonus;
    ResultsCoins expected;
};

// The rows agree with 1.25 coins a yard: 100 yards give 125, 2 yards give 2.5 and so 2, 6 yards
// give 7.5 and so 8. The bonus leaves both parts alone and doubles their sum: (125 + 90) * 2 =
// 430.
TEST(ResultsCoins, DistanceFlagAndBonusTable) {
    const CoinCase cases[] = {
        {"plain drive", 100.0f, std::nullopt, 0, false, {125, 0, 125, false}},
        {"flag with hole reward 2", 0.0f, 50, 2, false, {0, 90, 90, false}},
        {"bonus doubles the total only", 100.0f, 50, 2, true, {125, 90, 430, true}},
        {"half rounds to even (down)", 2.0f, std::nullopt, 0, false, {2, 0, 2, false}},
        {"half rounds to even (up)", 6.0f, std::nullopt, 0, false, {8, 0, 8, false}},
        {"ball left the hole", 10.0f, std::nullopt, 3, false, {12, 0, 12, false}},
        {"backwards drive earns nothing", -40.0f, std::nullopt, 0, true, {0, 0, 0, true}},
        // A ball placed at x = 1e10 showed a total of -2147483648: counts stop at the top.
        {"far ball", 2.095e9f, std::nullopt, 0, false, {kMax, 0, kMax, false}},
        {"far ball and a flag", 2.095e9f, 50, 0, false, {kMax, 50, kMax, false}},
        {"near the top, doubled", 1.0e9f, std::nullopt, 0, true, {1250000000, 0, kMax, true}},
        {"endless ball",
         std::numeric_limits<float>::infinity(),
         std::nullopt,
         0,
         false,
         {kMax, 0, kMax, false}},
        {"no distance",
         std::numeric_limits<float>::quiet_NaN(),
         std::nullopt,
         0,
         false,
         {0, 0, 0, false}},
        {"huge flag and upgrade", 0.0f, kMax, kMax, false, {0, kMax, kMax, false}},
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

// Level 2 raises 50 to 90 in the table above; a level below zero must not lower it.
TEST(ResultsCoins, NegativeUpgradeLevelAddsNothing) {
    EXPECT_EQ(FlagCoins(50, -3), 50);
}

}  // namespace
}  // namespace Gorsefield
