#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/course/FlagTier.h"
#include "game/data/FlagRewardCodex.h"
#include "game/swing/FlagMeterController.h"
#include "game/swing/SwingTestSupport.h"

namespace Gorsefield {
namespace {

using Testing::SwingTest;

// A club whose reach is 60 yards on the flag meter: base power 11, so the range starts at
// round((5 + 11) * 1.09361) = 17 when the first stage's worst stop is worth 5 yards.
struct FlagMeterTest : SwingTest {
    FlagMeterController* flags = nullptr;
    std::vector<Flag> course;

    void SetUp() override {
        SwingTest::SetUp();
        flags = hud->FlagMeter();
        course.clear();
        flags->SetVisibleFlags([this](int, int) { return course; });
        player->EquipClub(Club(44, 1, 1));
        hud->Show();  // the bar moves only while it shows
        Frames(1);
    }
    Engine::Vector2 At(const char* name) const {
        return runtime->FindIncludingInactive(name)
            ->GetComponent<Engine::RectTransform>()
            ->AnchoredPosition();
    }
    float X(float fraction) const { return flags->PositionOf(fraction).x; }
    Engine::Animator& Marker(const char* name) const {
        return *runtime->FindIncludingInactive(name)->GetComponent<Engine::Animator>();
    }
    void Update(int current, int min, int missed) {
        flags->Setup(current, min, 0, missed);
        Wait(0.6);
    }
};

TEST_F(FlagMeterTest, CapsAndBallMoveToTheirFractions) {
    struct Case {
        int current, min, missed;
        float minCap, maxCap, ball;
    };
    const std::vector<Case> cases{
        // The first update sets the scale: 17 to 60. Nothing missed: the maximum at the end.
        {12, 5, 0, 0.0f, 1.0f, 0.2f},
        {30, 5, 10, 18.0f / 43.0f, 33.0f / 43.0f, 0.5f},
        // A stop that adds nothing moves nothing, whatever it missed.
        {30, 5, 25, 18.0f / 43.0f, 33.0f / 43.0f, 0.5f},
        // Past the ends the caps stay on the bar; the ball stops at its end.
        {70, 20, 50, 1.0f, 0.0f, 1.0f},
    };
    EXPECT_FLOAT_EQ(flags->MeterRange(), 900.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        Update(c.current, c.min, c.missed);
        EXPECT_FLOAT_EQ(flags->MinClubPower(), 17.0f);
        EXPECT_FLOAT_EQ(flags->MaxClubPower(), 60.0f);
        EXPECT_NEAR(At("MinIcon").x, X(c.minCap), 1e-3);
        EXPECT_NEAR(At("MaxIcon").x, X(c.maxCap), 1e-3);
        EXPECT_NEAR(At("BallAnim").x, X(c.ball), 1e-3);
        EXPECT_FALSE(flags->UpdatingMeter());
    }
}

TEST_F(FlagMeterTest, TheMovementEasesInAndEndsWithTheBall) {
    Update(12, 5, 0);
    flags->Setup(30, 5, 0, 10);
    Frames(3);
    // Each frame the marker goes the share t^3 of what is left, t growing by 1/15 a frame.
    const float to = X(0.5f);
    float expected = X(0.2f);
    for (int frame = 1; frame <= 3; ++frame) {
        const float t = static_cast<float>(frame) / 15.0f;
        expected += (to - expected) * t * t * t;
    }
    EXPECT_NEAR(At("BallAnim").x, expected, 1e-3);
    Wait(0.5);
    EXPECT_NEAR(At("BallAnim").x, to, 1e-3);
}

TEST_F(FlagMeterTest, TheBestDriveShowsOnlyWithinTheClubsRange) {
    struct Case {
        float longest;
        bool shown;
    };
    // Base reach 11 * 1.09361 = 12.03 yards, range 17 to 60.
    for (const Case& c :
         {Case{0.0f, false}, Case{12.0f, false}, Case{15.0f, false}, Case{30.0f, true},
          Case{59.9f, true}, Case{60.0f, false}, Case{70.0f, false}}) {
        SCOPED_TRACE(c.longest);
        TearDown();
        SetUp();
        player->ActivePlayer()->LongestDrive = c.longest;
        Update(12, 5, 0);
        Engine::Animator& best = Marker("BestIcon");
        EXPECT_EQ(best.GetGameObject().ActiveSelf(), c.shown);
        if (c.shown) {
            EXPECT_NEAR(At("BestIcon").x, X((c.longest - 17.0f) / 43.0f), 1e-3);
            EXPECT_TRUE(best.GetBool("Play"));
            EXPECT_FALSE(best.GetBool("Stop"));
        }
    }
}

TEST_F(FlagMeterTest, FlagsWithinNinetyFivePercentOfTheReachGetIcons) {
    course = {Flag(20.0f, false, 1), Flag(57.0f, false, 2), Flag(57.06f, false, 3),
              Flag(30.0f, true, 4)};
    Update(12, 5, 0);
    ASSERT_EQ(flags->ActiveFlags().size(), 3u);  // 57 is 0.95 of 60; 57.06 is past it
    const Engine::Color band = FlagRewardCodex::Instance().FlagRewards[0].FlagColour;
    const FlagIconController* at95 = flags->ActiveFlags()[1];
    const auto* rect = at95->GetComponent<Engine::RectTransform>();
    EXPECT_EQ(&at95->GetTransform().Parent()->GetGameObject(), runtime->Find("Meter"));
    EXPECT_NEAR(rect->AnchoredPosition().x, X(0.95f), 1e-3);
    EXPECT_NEAR(rect->AnchoredPosition().y, FlagMeterController::FlagIconOffset, 1e-4);
    EXPECT_EQ(at95->GetImage()->GetColor(), band);
}

TEST_F(FlagMeterTest, RainbowFlagsCycleWhileOnTheBarAndStopInThePool) {
    course = {Flag(30.0f, true, 1)};
    const auto& rewards = FlagRewardCodex::Instance().FlagRewards;
    ASSERT_GE(rewards.size(), 3u);
    flags->Setup(12, 5, 0, 0);
    FlagIconController* icon = flags->ActiveFlags().front();
    // The tier's number goes with each colour, so the cycle reads without them.
    const auto* tier = icon->GetGameObject().GetComponentInChildren<Engine::TextLabel>(true);
    ASSERT_NE(tier, nullptr);
    const auto number = [&](std::size_t i) {
        return std::to_string(FlagColourTier(rewards, rewards[i].FlagColour));
    };
    EXPECT_EQ(icon->GetImage()->GetColor(), rewards[0].FlagColour);
    EXPECT_EQ(tier->Text(), number(0));
    Wait(0.1);
    EXPECT_EQ(icon->GetImage()->GetColor(), rewards[1].FlagColour);
    Wait(0.1);
    EXPECT_EQ(icon->GetImage()->GetColor(), rewards[2].FlagColour);
    EXPECT_EQ(tier->Text(), number(2));
    EXPECT_NE(number(0), number(2));
    game->SetGameState(GameStates::Reset);  // back to the pool
    const int counter = icon->Counter();
    Wait(0.5);
    EXPECT_EQ(icon->Counter(), counter);
    EXPECT_FALSE(icon->GetGameObject().ActiveSelf());
}

TEST_F(FlagMeterTest, AResetEmptiesTheBarAndPutsTheCapsAtTheEnds) {
    course = {Flag(20.0f, false, 1), Flag(40.0f, false, 2)};
    Update(12, 5, 0);
    flags->Setup(30, 5, 0, 10);  // reset mid-movement
    Frames(2);
    game->SetGameState(GameStates::Reset);
    EXPECT_TRUE(flags->ActiveFlags().empty());
    EXPECT_FALSE(flags->FlagsSet());
    Wait(0.6);
    EXPECT_NEAR(At("MinIcon").x, X(0.0f), 1e-4);
    EXPECT_NEAR(At("MaxIcon").x, X(1.0f), 1e-4);
    EXPECT_NEAR(At("BallAnim").x, X(0.0f), 1e-4);
    for (const char* name : {"BestIcon", "BallAnim"}) {
        EXPECT_FALSE(Marker(name).GetBool("Play")) << name;
        EXPECT_TRUE(Marker(name).GetBool("Stop")) << name;
    }
    // The next round takes the icons again.
    Update(12, 5, 0);
    EXPECT_EQ(flags->ActiveFlags().size(), 2u);
}

TEST_F(FlagMeterTest, TheHudFeedsTheBarHalfASecondIntoTheRoundAndSumsWhatWasMissed) {
    BeginSwing();
    EXPECT_FALSE(flags->FlagsSet());
    Wait(0.45);
    EXPECT_FALSE(flags->FlagsSet());
    Wait(0.1);
    EXPECT_TRUE(flags->FlagsSet());
    EXPECT_TRUE(hud->MetersSetup());
    StopOff(0.2f);  // one stage of 33 with a bonus of 11: 0.2 * 44 missed
    EXPECT_EQ(hud->MissedPower(), 9);
    game->SetGameState(GameStates::Reset);
    EXPECT_EQ(hud->MissedPower(), 0);
    EXPECT_FALSE(hud->MetersSetup());
}

}  // namespace
}  // namespace Gorsefield
