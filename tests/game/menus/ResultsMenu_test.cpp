#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"
#include "game/data/PlayerLoader.h"
#include "game/menus/ResultsMenuController.h"

namespace Gorsefield::Testing {
namespace {

struct ResultsMenuTest : DataTest {
    ResultsMenuController& MakeScreen() {
        return runtime->CreateObject("ResultsMenuController").AddComponent<ResultsMenuController>();
    }
};

TEST_F(ResultsMenuTest, OpeningCreditsTheFlagOnceAndTheNextDriveStartsWithout) {
    PlayerLoader::CreatePlayerData("results").Coins = 10;
    PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::holeReward)->Level = 2;
    ResultsMenuController& screen = MakeScreen();

    screen.HandleBallStopped(FlagRewardData{50});
    screen.Show();
    EXPECT_EQ(screen.LastCoins().Total, 90);
    EXPECT_EQ(PlayerLoader::Player()->Coins, 100);

    // Leaving the hole again takes the flag away.
    screen.HandleBallStopped(FlagRewardData{50});
    screen.HandleBallStopped(std::nullopt);
    screen.Show();
    EXPECT_EQ(screen.LastCoins().Flag, 0);

    screen.HandleBallStopped(FlagRewardData{50});
    screen.Hide();
    screen.Show();
    EXPECT_EQ(screen.LastCoins().Total, 0);
    EXPECT_EQ(PlayerLoader::Player()->Coins, 100);
}

}  // namespace
}  // namespace Gorsefield::Testing
