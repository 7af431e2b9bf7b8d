/*
 * Drives the power meter through swings and checks what it reports to its listeners and what its
 * needle, target and power label show. A test equips a club and opens the swing with Play, then
 * taps with the needle placed a chosen distance from the target. The meter weighs the stop during
 * the tap itself, so results can be read without running a frame. It then stays locked for a
 * second before the next stage, or for good after the last. The closing tests check the needle's
 * angle arithmetic with no swing around it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "game/swing/AssistMode.h"
#include "game/swing/PowerFormulas.h"
#include "game/swing/SwingTestSupport.h"

namespace Gorsefield {
namespace {

using Testing::SwingTest;

// One OnPowerUpdated event, kept in the order of its arguments so that a test can compare the
// whole report.
struct Powered {
    int added, missed;
    float angle;
    bool last;
};

struct PowerMeterTest : SwingTest {
    std::vector<Powered> powered;
    std::vector<float> meterStops;
    std::vector<std::vector<int>> sections;

    // The base SetUp comes first because it builds the meter the listeners are attached to. They
    // record from before the swing begins, so the section opened by Play is caught too.
    void SetUp() override {
        SwingTest::SetUp();
        powered.clear();
        meterStops.clear();
        sections.clear();
        meter->OnPowerUpdated.Listen([this](int a, int m, float g, bool l) {
            powered.push_back({a, m, g, l});
        });
        meter->OnMeterStopped.Listen([this](float d) { meterStops.push_back(d); });
        meter->OnSectionStarted.Listen([this](int c, int mn, int mx) {
            sections.push_back({c, mn, mx});
        });
    }
    // The club has to be equipped before the swing begins, since the meter sets up its stages from
    // it as the swing opens.
    void Play(const GolfClubData& club) {
        player->EquipClub(club);
        BeginSwing();
    }
};

TEST_F(PowerMeterTest, SetupStartsFromTheBasePowerWithTheClubsStagePowers) {
    Play(Club(100, 1, 3));
    EXPECT_EQ(meter->PowerLevels(), (std::vector<int>{12, 25, 50}));
    EXPECT_EQ(meter->CurrentStage(), 0);
    EXPECT_EQ(meter->LastStage(), 2);
    EXPECT_EQ(meter->CurrentPower(), 25);
    EXPECT_FALSE(meter->PowerLocked());
    EXPECT_TRUE(meter->PowerStopper()->IsMoving());
    // The target's place varies within 0.3 to 0.7, so the tests stop relative to it or place it
    // themselves.
    const float target = meter->PowerTarget()->MeterValue();
    EXPECT_GE(target, 0.3f);
    EXPECT_LE(target, 0.7f);
}

struct OneStageStop {
    const char* name;
    float offset;
    Powered expected;
    float error;
};
// WithParamInterface adds the parameter alone. TestWithParam would bring in a second testing::Test
// base beside the one the fixture already has.
struct OneStageClubStops : PowerMeterTest, ::testing::WithParamInterface<OneStageStop> {};

TEST_P(OneStageClubStops, PayTheStopAndShutTheMeter) {
    const OneStageStop& c = GetParam();
    Play(Club(100, 1, 1));
    // With the target between 0.3 and 0.7, an offset of 0.2 either way lands between 0.1 and 0.9,
    // inside the needle's arc.
    StopOff(c.offset);
    ASSERT_EQ(powered.size(), 1u);
    EXPECT_EQ(powered[0].added, c.expected.added);
    EXPECT_EQ(powered[0].missed, c.expected.missed);
    EXPECT_NEAR(powered[0].angle, c.expected.angle, 1e-3);
    EXPECT_TRUE(powered[0].last);
    ASSERT_EQ(meterStops.size(), 1u);
    // The reported error has no sign: stopping 0.2 short gives 0.2, as stopping 0.2 past does.
    EXPECT_NEAR(meterStops[0], c.error, 1e-4);
    EXPECT_EQ(meter->CurrentPower(), 25 + c.expected.added);
    // After the last stage the meter stays shut, however long one taps.
    Wait(2.0);
    // Two seconds is twice the pause between stages, so a meter that wrongly opened another stage
    // would take this perfect stop and add a second entry.
    StopOff(0.0f);
    EXPECT_TRUE(meter->PowerLocked());
    EXPECT_EQ(powered.size(), 1u);
}

// P = 100: stage power 75, base 25, perfect bonus 25.
INSTANTIATE_TEST_SUITE_P(
    PowerMeterTest, OneStageClubStops,
    ::testing::Values(OneStageStop{"perfect", 0.0f, {100, 0, 0.0f, true}, 0.0f},
                      OneStageStop{"off", 0.2f, {60, 20, -4.0f, true}, 0.2f},
                      OneStageStop{"short", -0.2f, {60, 20, -4.0f, true}, 0.2f}),
    [](const auto& info) { return std::string(info.param.name); });

// At 30 frames a second the waits come to 15 + 12 = 27 frames, or 0.9 s, with the first stage
// still in hand, then 5 more, or about 1.07 s, by which time the second stage has opened.
TEST_F(PowerMeterTest, StagesFollowOneSecondAfterEachStopAndTapsBetweenAreIgnored) {
    Play(Club(100, 1, 3));
    StopOff(0.1f);
    EXPECT_TRUE(meter->PowerLocked());
    Wait(0.5);
    StopOff(0.0f);  // stops the needle, but the stop in hand is still being weighed
    EXPECT_FALSE(meter->PowerStopper()->IsMoving());
    EXPECT_EQ(powered.size(), 1u);
    Wait(0.4);
    EXPECT_EQ(meter->CurrentStage(), 0);
    Wait(0.15);
    EXPECT_EQ(meter->CurrentStage(), 1);
    EXPECT_FALSE(meter->PowerLocked());
    EXPECT_TRUE(meter->PowerStopper()->IsMoving());
    StopOff(0.0f);
    // Has to outlast the one-second lock, or the tap that follows would be ignored and the third
    // stage would go unpaid.
    Wait(1.05);
    StopOff(0.0f);
    ASSERT_EQ(powered.size(), 3u);
    EXPECT_EQ(std::vector<bool>({powered[0].last, powered[1].last, powered[2].last}),
              std::vector<bool>({false, false, true}));
    ASSERT_EQ(stops.size(), 3u);
    EXPECT_EQ(stops[2].stage, 2);
}

TEST_F(PowerMeterTest, ATapReachesTheMeterThroughTheTouchInput) {
    Play(Club(100, 1, 1));
    // The needle is wherever the sweep has brought it, so the test checks that a stop was counted
    // and not what it paid.
    Tap();
    EXPECT_EQ(powered.size(), 1u);
    EXPECT_FALSE(meter->PowerStopper()->IsMoving());
}

struct TapOutsideARound : PowerMeterTest, ::testing::WithParamInterface<GameManager::GameStates> {};

// The swing is opened properly first and the state changed afterwards, so the game state is the
// one thing that can turn the tap away. No frame runs between the change and the tap.
TEST_P(TapOutsideARound, IsIgnored) {
    Play(Club(100, 1, 1));
    game->SetGameState(GetParam());
    StopOff(0.0f);
    EXPECT_TRUE(powered.empty());
    EXPECT_TRUE(meter->PowerStopper()->IsMoving());
}

INSTANTIATE_TEST_SUITE_P(
    PowerMeterTest, TapOutsideARound,
    ::testing::Values(GameManager::GameStates::Menu, GameManager::GameStates::Reset,
                      GameManager::GameStates::Results, GameManager::GameStates::Putt),
    [](const auto& info) { return std::string(Tallowmere::ToString(info.param)); });

TEST_F(PowerMeterTest, TapsWhileTheMeterIsHiddenAreIgnored) {
    Play(Club(100, 1, 1));
    meter->GetGameObject().SetActive(false);
    // StopOff calls the meter's click handler directly, and a plain call still reaches an inactive
    // object, so the meter itself has to turn the tap away.
    StopOff(0.0f);
    EXPECT_TRUE(powered.empty());
    EXPECT_TRUE(meter->PowerStopper()->IsMoving());
}

TEST_F(PowerMeterTest, FlagMeterUpdatesCarryYardsOfThePowerAndOfTheStageStopped) {
    Play(Club(100, 1, 3));
    ASSERT_EQ(sections.size(), 1u);
    // The worst stop is at the end of the arc farther from the target. With the target at 0.4 that
    // end is 0.6 off, leaving 0.4 of the stage's 12, or 4.8, before the conversion to yards.
    const float v = meter->PowerTarget()->MeterValue();
    const int worst = PowerFormulas::ToYards(std::min(v, 1.0f - v) * 12.0f);
    // Base power 25 gathered; the first stage is worth 12.
    EXPECT_EQ(sections[0], (std::vector<int>{27, worst, 13}));
    StopOff(0.0f);  // perfect: 12 + 25 more, and still the first stage's numbers
    ASSERT_EQ(sections.size(), 2u);
    // 25 + 37 is 62, which is 67.8 yards and shows as 68.
    EXPECT_EQ(sections[1], (std::vector<int>{68, worst, 13}));
}

TEST_F(PowerMeterTest, ThePowerLabelCountsUpOverASecondWithTiesToEven) {
    Play(Club(100, 1, 1));  // base 25, counted from 0
    struct Step {
        int frames;
        int shown;
    };
    // 15 of 30 frames show 12.5, which is 12; the count then holds.
    for (const Step& s : {Step{15, 12}, Step{15, 25}, Step{10, 25}}) {
        Frames(s.frames);
        EXPECT_EQ(meter->TextPower(), s.shown);
    }
    StopOff(0.2f);  // adds 60: 25 to 85
    Frames(15);
    // Halfway through the second the label has covered half of the 60 added: 25 + 30 = 55.
    // Unfrozen, another 15 frames would bring it to 85.
    EXPECT_EQ(meter->TextPower(), 55);
    game->SetGameState(GameStates::Ball);  // the label freezes
    Frames(15);
    EXPECT_EQ(meter->TextPower(), 55);
}

TEST_F(PowerMeterTest, TheNeedleShowsWhereItStoppedThenFollowsTheSweep) {
    Play(Club(100, 1, 2));
    CurvedTargetSetter& needle = *meter->PowerStopper();
    EXPECT_FLOAT_EQ(needle.Speed(), 0.75f);
    Frames(7);
    const float stopped = needle.GetMeterPercent();
    // Clicks without placing the needle, so the stop stays where the sweep had it and can be
    // compared later.
    meter->HandleClick();
    // The next stage opens about 30 frames after the stop. The limit of 40 turns a stage that does
    // not open into a failed assertion instead of an endless loop.
    for (int frame = 0; frame < 40 && meter->CurrentStage() == 0; ++frame)
        Frames(1);
    ASSERT_EQ(meter->CurrentStage(), 1);
    EXPECT_NEAR(needle.GetMeterPercent(), stopped, 1e-5);
    EXPECT_FLOAT_EQ(needle.Speed(), 1.5f);
    // The sweep is worked out from the running clock and the new speed, not from the place of the
    // stop, so the needle may jump on this frame.
    Frames(1);
    EXPECT_NEAR(needle.GetMeterPercent(),
                PowerFormulas::NeedleValue(Engine::Time::NowPrecise(), 1.5f), 1e-4);
}

// Assist mode outlives the fixture, hence the guard that switches it off even when an ASSERT
// leaves the test early. The guard holds `this` just to have a pointer that is not null, since
// unique_ptr skips its deleter for null; the deleter ignores the value.
TEST_F(PowerMeterTest, AssistModeHalvesTheSweepAndDoublesThePerfectWindow) {
    SetAssistModeOn(true);
    // Switched off again however the test ends, for the tests after it.
    const std::unique_ptr<void, void (*)(void*)> off(this, [](void*) { SetAssistModeOn(false); });
    Play(Club(100, 1, 1));
    CurvedTargetSetter& needle = *meter->PowerStopper();
    // Speed() still gives the full speed under assist. The halving is applied to the sweep, so the
    // expected value halves it here.
    Frames(3);
    EXPECT_NEAR(needle.GetMeterPercent(),
                PowerFormulas::NeedleValue(Engine::Time::NowPrecise(), needle.Speed() * 0.5f),
                1e-4);
    // 0.05 off the target is outside the usual 0.03 but inside the assisted 0.06.
    ASSERT_TRUE(meter->StopWithError(0.05f));
    Frames(1);
    ASSERT_EQ(meterStops.size(), 1u);
    // A perfect stop is reported as exactly zero error, not as the 0.05 by which it was off.
    EXPECT_EQ(meterStops[0], 0.0f);
    EXPECT_TRUE(meter->Assisted());
}

TEST_F(PowerMeterTest, OnTheChangeToBallTheNeedleRestsAtZeroAndTheTargetMoves) {
    Play(Club(100, 1, 1));
    Frames(2);
    StopOff(0.0f);
    game->SetGameState(GameStates::Ball);
    Frames(10);
    // The needle still counts as moving, but a sweep at speed 0 stays at value 0.
    EXPECT_FLOAT_EQ(meter->PowerStopper()->Speed(), 0.0f);
    EXPECT_TRUE(meter->PowerStopper()->IsMoving());
    EXPECT_NEAR(meter->PowerStopper()->GetMeterPercent(), 0.0f, 1e-5);
    const float target = meter->PowerTarget()->GetMeterPercent();
    // The value is read back from the marker's angle, so the bounds allow for float rounding.
    EXPECT_GE(target, 0.3f - 1e-5f);
    EXPECT_LE(target, 0.7f + 1e-5f);
}

struct TrophyStop {
    const char* name;
    float offset;
    int perfect, bad;
};
struct StopsCountForTrophies : PowerMeterTest, ::testing::WithParamInterface<TrophyStop> {};

TEST_P(StopsCountForTrophies, AsPerfectOrBad) {
    const TrophyStop& c = GetParam();
    Play(Club(100, 1, 1));
    // A fixed target keeps the wide stops on the arc, at 0.9 and 0.05. From a target at 0.7, an
    // offset of 0.4 would point to 1.1, past its end.
    PlaceTarget(0.5f);
    StopOff(c.offset);
    int perfect = 0, bad = 0;
    for (const TrophyProgress& p : trophies->RunStats()) {
        if (p.Stat == TrophyStat::PerfectStops) perfect = p.Progress;
        if (p.Stat == TrophyStat::BadStops) bad = p.Progress;
    }
    EXPECT_EQ(perfect, c.perfect);
    EXPECT_EQ(bad, c.bad);
}

// A stop on target scores in both columns, because a perfect stop counts as bad too.
INSTANTIATE_TEST_SUITE_P(PowerMeterTest, StopsCountForTrophies,
                         ::testing::Values(TrophyStop{"onTarget", 0.0f, 1, 1},
                                           TrophyStop{"wideAbove", 0.4f, 0, 1},
                                           TrophyStop{"wideBelow", -0.45f, 0, 1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CurvedTargetSetter, ReadsItsValueBackFromAnyTurnOfTheMarker) {
    Engine::Runtime runtime;
    Engine::GameObject& o = runtime.CreateObject("Needle");
    auto& rect = o.AddComponent<Engine::RectTransform>();
    auto& setter = o.AddComponent<CurvedTargetSetter>();
    setter.SetMarker(&rect);
    setter.SetArc(70.0f, -70.0f);
    struct Case {
        float rotation, value;
    };
    // The value is (70 - rotation) / 140 once whole turns are taken off: 290 and -430 are both
    // -70, which is the end of the arc, and 430 is 70, its start.
    for (const Case& c : {Case{70.0f, 0.0f}, Case{0.0f, 0.5f}, Case{-70.0f, 1.0f},
                          Case{290.0f, 1.0f}, Case{430.0f, 0.0f}, Case{-430.0f, 1.0f}}) {
        o.GetTransform().SetLocalRotation(c.rotation);
        EXPECT_NEAR(setter.GetMeterPercent(), c.value, 1e-5) << c.rotation;
    }
}

TEST(CurvedTargetSetter, AFlatArcReadsTheValueItLastShowedInsteadOfDividingByZero) {
    Engine::Runtime runtime;
    Engine::GameObject& o = runtime.CreateObject("Needle");
    auto& rect = o.AddComponent<Engine::RectTransform>();
    auto& setter = o.AddComponent<CurvedTargetSetter>();
    setter.SetMarker(&rect);
    // With both ends at 30 degrees the arc has no length, and reading the angle back would divide
    // 0 by 0.
    setter.SetArc(30.0f, 30.0f);
    setter.IsStatic = true;
    setter.StartMeter(0.0f);
    const float shown = setter.MeterValue();
    EXPECT_FLOAT_EQ(setter.GetMeterPercent(), shown);
}

}  // namespace
}  // namespace Gorsefield
