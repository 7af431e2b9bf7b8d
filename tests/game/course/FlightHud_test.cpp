/*
 * Runs the flight HUD beside the test ball and checks when it opens, the distance it prints, the
 * gauge's look in flight and the count of slams left. The fixture builds the canvas, then the ball
 * world, then the HUD on both, and leaves the game in the Menu state. From there the tests move
 * the game state or launch the ball, let frames pass, and read the labels and badge back by object
 * name.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/Localization.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/course/BallTestSupport.h"
#include "game/course/FlightHudController.h"
#include "game/course/GolfBallPowerMeter.h"
#include "game/menus/ScreenAnimation.h"
#include "game/scenes/FlightHudContent.h"

namespace Gorsefield {
namespace {

using GS = GameManager::GameStates;

// The ball on its test ground with the flight HUD as the gameplay scene builds it.
struct FlightHudTest : Testing::BallRig {
    FlightHudController* hud = nullptr;
    Engine::GameObject* content = nullptr;

    void SetUp() override {
        StartRig();
        Engine::GameObject& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        BuildBallWorld();
        BuildFlightHud(*runtime, canvas);
        hud = runtime->FindObjectOfType<FlightHudController>(true);
        // A fatal failure here ends SetUp, and gtest then skips the test body, so the tests can
        // use hud and content without null checks.
        ASSERT_NE(hud, nullptr);
        Engine::Transform* screen =
            runtime->FindIncludingInactive("FlightHud")->GetTransform().Find(kScreenContent);
        ASSERT_NE(screen, nullptr);
        content = &screen->GetGameObject();
        runtime->Step();
        game->SetGameState(GS::Menu);
        runtime->Step();
    }
    // Finds the label even while its screen is hidden. Neither lookup is checked, so the name must
    // belong to an object that carries a TextLabel.
    const Engine::TextLabel& Text(const char* name) const {
        return *runtime->FindIncludingInactive(name)->GetComponent<Engine::TextLabel>();
    }
    bool BadgeShown() const { return runtime->FindIncludingInactive("SlamBadge")->ActiveSelf(); }
    void SetSlamLevel(int level) {
        PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::numSlams)->Level = level;
    }
};

TEST_F(FlightHudTest, OpensOnlyWhileTheBallFlies) {
    EXPECT_FALSE(content->ActiveInHierarchy());
    // Ball comes up twice among these eleven states, second and sixth, so the HUD has to open,
    // close and open again within one session.
    const std::vector<GS> round{GS::Swing,   GS::Ball,  GS::Results, GS::Reset, GS::Swing, GS::Ball,
                                GS::Results, GS::Reset, GS::Menu,    GS::Putt,  GS::Rage};
    for (GS state : round) {
        SCOPED_TRACE(Tallowmere::ToString(state));
        game->SetGameState(state);
        runtime->RunFor(0.5);  // past the show and hide motions
        EXPECT_EQ(content->ActiveInHierarchy(), state == GS::Ball);
        EXPECT_EQ(hud->Shown(), state == GS::Ball);
    }
}

TEST_F(FlightHudTest, ShowsTheDistanceInThePlayersYardsWithOneDecimal) {
    game->SetGameState(GS::Swing);
    game->SetGameState(GS::Ball);
    runtime->Step();
    EXPECT_EQ(Text("DistanceText").Text(), "0.0 yds");

    LaunchAndStall(400);
    runtime->RunFor(2.0);
    const float yards = ball->GetBallYardsExternal();
    ASSERT_GT(yards, 5.0f);
    // The expected text goes through the same formatter as the label, so this checks the value and
    // the unit; the fixed strings at the end of the test check the formatter itself.
    EXPECT_EQ(Text("DistanceText").Text(), FlightHudController::FormatYards(yards) + " yds");

    // The screen's own words: the unit follows the language.
    ASSERT_TRUE(Engine::Localization::Current().SetLanguage("fr"));
    runtime->Step();
    EXPECT_EQ(Text("DistanceText").Text(),
              FlightHudController::FormatYards(ball->GetBallYardsExternal()) + " yards");
    ASSERT_TRUE(Engine::Localization::Current().SetLanguage("en"));

    // 136.0 must keep its zero decimal, and 1234.5 must gain no thousands separator.
    for (const auto& [value, text] : std::vector<std::pair<float, std::string>>{
             {0.0f, "0.0"}, {87.4f, "87.4"}, {136.0f, "136.0"}, {1234.5f, "1234.5"}})
        EXPECT_EQ(FlightHudController::FormatYards(value), text);
}

TEST_F(FlightHudTest, TheGaugeIsFullAndGreenThroughTheFlight) {
    auto* gauge = runtime->FindObjectOfType<GolfBallPowerMeter>(true);
    ASSERT_NE(gauge, nullptr);
    LaunchAndStall(400);
    runtime->RunFor(1.5);
    const Engine::Image* image = gauge->GetComponent<Engine::Image>();
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
    EXPECT_EQ(image->GetColor(), (Engine::Color{0.0f, 1.0f, 0.0f, 1.0f}));
    EXPECT_TRUE(gauge->GetGameObject().ActiveInHierarchy());
}

TEST_F(FlightHudTest, SlamsLeftShowOnlyWhenTheUpgradeAllowsMoreThanOne) {
    // The base single slam has nothing to count.
    LaunchAndStall(400);
    EXPECT_FALSE(BadgeShown());
    EXPECT_FALSE(hud->SlamsShown());

    game->SetGameState(GS::Results);
    game->SetGameState(GS::Reset);
    ball->Reset();
    // Level 2 adds two slams to the base one, so the badge starts at 3 and one slam in flight
    // takes it to 2.
    SetSlamLevel(2);
    LaunchAndStall(400);
    runtime->Step();
    ASSERT_TRUE(BadgeShown());
    EXPECT_EQ(Text("SlamsText").Text(), "Slams: 3");
    ball->HandleClick();  // a slam
    runtime->Step();
    EXPECT_EQ(ball->SlamsUsed(), 1);
    EXPECT_EQ(Text("SlamsText").Text(), "Slams: 2");
}

}  // namespace
}  // namespace Gorsefield
