/*
 * Runs two main-menu widgets in a stepped scene and checks what they show at set moments: the coin
 * counter counting up to a new balance, and the rainbow flag cycling through the colours of the
 * flag catalogue. Each case sets up the player or the catalogue before building the scene, then
 * advances the frames itself, so the moments are measured in game time and not by the speed of the
 * machine.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/data/FlagRewardCodex.h"
#include "game/menus/CoinAmountView.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/RewardsRainbowFlagController.h"

namespace Gorsefield {
namespace {

using Testing::MenuSceneTest;

struct CountCase {
    float duration;
    double after;  // seconds after the coins changed
    int shown;
};

TEST_F(MenuSceneTest, TheCoinCounterCountsToTheNewBalance) {
    // The last two: a count shorter than a second still ends on the balance.
    const std::vector<CountCase> cases{{1.0f, 0.5, 245}, {1.0f, 1.0, 370}, {1.0f, 2.0, 370},
                                       {2.0f, 1.0, 245}, {0.5f, 0.3, 270}, {0.5f, 1.0, 370}};
    // The shown value moves in a straight line over the duration: halfway through 1 s it is 120 +
    // 250 / 2 = 245, and 0.3 s into 0.5 s it is 120 + 250 * 0.6 = 270. After the end it stays at
    // 370.
    for (const CountCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.duration << " s count, " << c.after << " s in");
        Restart();
        PlayerLoader::CreatePlayerData("counting").Coins = 120;
        BuildScene();
        OpenMainMenu();
        CoinAmountView& counter = *runtime->FindObjectOfType<CoinAmountView>();
        counter.SetDuration(c.duration);
        EXPECT_EQ(counter.ShownCoins(), 120);
        PlayerLoader::Instance().AddCoins(250);
        const double start = runtime->GetTime().now;
        // The small margin keeps rounding in the summed frame times from adding one step too many.
        while (runtime->GetTime().now + 1e-6 < start + c.after)
            runtime->Step();
        EXPECT_EQ(counter.ShownCoins(), c.shown);
        EXPECT_EQ(runtime->Find("CoinsAmount")->GetComponent<Engine::TextLabel>()->Text(),
                  std::to_string(c.shown));
    }
}

TEST_F(MenuSceneTest, TheRainbowFlagRunsThroughEveryFlagColourAndResumes) {
    FlagRewardCodex flags;
    const float inf = std::numeric_limits<float>::infinity();
    for (int i = 0; i < 8; ++i) {
        FlagRewardData& band = flags.AddFlag();
        band.MinYardage = 100.0f * static_cast<float>(i);
        band.MaxYardage = i == 7 ? inf : 100.0f * static_cast<float>(i + 1);
        // Red is i / 8, so shade() can read the band's index back from the cloth by multiplying by
        // 8.
        band.FlagColour = {static_cast<float>(i) / 8.0f, 1.0f, 0.0f, 1.0f};
    }
    FlagRewardCodex::SetInstance(flags);
    Engine::PlayerPrefs::SetInt(Tallowmere::TallowmereConstants::GAME_LAUNCH_FIRST_TIME, 1);
    BuildScene();
    auto* rainbow = runtime->FindObjectOfType<RewardsRainbowFlagController>(true);
    ASSERT_NE(rainbow, nullptr);
    const Engine::Image& cloth =
        *rainbow->GetTransform().Find("Cloth")->GetGameObject().GetComponent<Engine::Image>();
    const auto shade = [&] { return static_cast<int>(std::lround(cloth.GetColor().r * 8.0f)); };
    // The cloth carries its colour's tier number, so the cycle reads without the colours.
    const Engine::TextLabel& tier = *rainbow->GetTransform()
                                         .Find("Cloth/RewardsTier/TierText")
                                         ->GetGameObject()
                                         .GetComponent<Engine::TextLabel>();

    const auto stepUntil = [&](bool enabled) {
        // Gives the menu at most 30 frames to change state. A failed ASSERT here returns from the
        // lambda only.
        for (int i = 0; i < 30 && rainbow->IsActiveAndEnabled() != enabled; ++i)
            runtime->Step();
        ASSERT_EQ(rainbow->IsActiveAndEnabled(), enabled);
    };
    Game().SetGameState(GameStates::Menu);  // a returning player's menu opens
    stepUntil(true);
    std::vector<int> seen{shade()};
    const double start = runtime->GetTime().now;
    while (runtime->GetTime().now + 1e-6 < start + 0.8) {
        runtime->Step();
        if (shade() != seen.back()) seen.push_back(shade());
        EXPECT_EQ(tier.Text(), std::to_string(shade() + 1));
    }
    // Eight colours in catalogue order in 0.8 s, then the first again.
    EXPECT_EQ(seen, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 0}));

    // Closed and opened again, it goes on from the colour it had reached.
    Wait(0.35);
    MenuController& menu = *MenuManager::Instance()->Menu(MenuTypes::MainMenu);
    menu.Hide();
    stepUntil(false);
    const int kept = rainbow->Counter();
    // At 0.1 s a colour this is ten steps, which is not a whole number of cycles of eight: a count
    // still running while hidden would end two colours on and be noticed.
    Wait(1.0);
    menu.Show();
    stepUntil(true);
    EXPECT_EQ(shade(), kept);  // picks up where it left off
}

TEST_F(MenuSceneTest, AnEmptyFlagCatalogueLeavesTheRainbowFlagAlone) {
    FlagRewardCodex::SetInstance(FlagRewardCodex{});
    BuildScene();
    OpenMainMenu();
    auto* rainbow = runtime->FindObjectOfType<RewardsRainbowFlagController>();
    ASSERT_NE(rainbow, nullptr);
    const Engine::Image& cloth =
        *rainbow->GetTransform().Find("Cloth")->GetGameObject().GetComponent<Engine::Image>();
    const Engine::Color before = cloth.GetColor();
    // With colours this would be five steps; with none the cloth and the counter must stay as they
    // were.
    Wait(0.5);
    EXPECT_EQ(cloth.GetColor(), before);
    EXPECT_EQ(rainbow->Counter(), 0);
}

}  // namespace
}  // namespace Gorsefield
