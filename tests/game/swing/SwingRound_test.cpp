/*
 * Plays whole rounds of the real game without a window and checks the report each run leaves
 * behind. A test writes a script of waits, presses and taps, Run launches the game with it, and
 * the JSON report comes back with the stops, the game states and the golfer's states, timed. The
 * expected scores are worked out again from the stop value and target in the report, so the tests
 * need not know where the needle was. Stages, pauses and the change to the ball are checked by
 * time.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

#include "game/app/GameApp.h"
#include "game/support/ScratchFolder.h"
#include "game/swing/PowerFormulas.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

// Whole rounds through the harness: a fresh data folder, play pressed, one tap per stage.
struct SwingRoundTest : ::testing::Test {
    // Must stay above `dir`, which refers to a path held inside it; members are initialised in the
    // order they are declared.
    Testing::ScratchFolder scratch{"swing-round"};
    const fs::path& dir = scratch.Path();

    fs::path Write(const std::string& name, const std::string& text) {
        return scratch.Write(name, text);
    }
    // The name keeps the data folder, script and report of one run apart from those of another in
    // the same test, so each starts from a fresh profile.
    nlohmann::json Run(const std::string& script, const std::string& name) {
        const LaunchOptions o = Testing::HeadlessRun(
            7, dir / (name + "-data"), Write(name + ".txt", script), dir / (name + ".json"));
        // EXPECT and not ASSERT, because ASSERT needs a function that returns void. If the run
        // left no report, the parse below throws on the empty text and the test still fails.
        EXPECT_EQ(RunGame(o), kExitOk);
        std::ifstream in(o.reportFile);
        std::stringstream s;
        s << in.rdbuf();
        return nlohmann::json::parse(s.str());
    }
};

// The first launch opens the how-to over the menu; the back key closes it.
constexpr const char* kToTheSwing =
    "wait-state Menu\nwait 0.5\nkey Escape\nwait 0.5\npress PlayButton\n";

// A profile whose club is already owned, unlocked and equipped at level 1, so the script can go
// straight to the swing.
constexpr const char* kCopperSpoon = R"(<?xml version="1.0" encoding="utf-8"?>
<PlayerData UniqueId="p1" ReferenceId="p1" UserId="">
  <GolfClubs>
    <Club ReferenceId="5e6a0a2edd70434d81d77cffb7decc0c" UniqueId="5e6a0a2edd70434d81d77cffb7decc0c" Name="Copper Spoon">
      <AssetPath>Assets/Resources/GolfClubs/club_copper_spoon.png</AssetPath>
      <Level>1</Level>
      <Equipped>true</Equipped>
      <Owned>true</Owned>
      <Unlocked>true</Unlocked>
    </Club>
  </GolfClubs>
</PlayerData>
)";

// Gives the first change to the state, or -1 if there was none, which puts the ball before the
// last stop and so fails the two-second check.
double TimeOf(const nlohmann::json& states, const std::string& to) {
    for (const auto& s : states)
        if (s["to"] == to) return s["time"].get<double>();
    return -1.0;
}

// The round scores each stop as the stop formulas do (their worked examples are in
// PowerFormulas_test) with the equipped club's power and the power of the stage stopped.
TEST_F(SwingRoundTest, EveryStopIsScoredForItsStageAndTheBallFollowsTwoSecondsAfterTheLast) {
    struct Case {
        const char* name;
        std::string profile;
        // The waits after the first exceed the one-second lock between stages; a sooner tap would
        // be ignored and leave the report a stop short.
        std::vector<double> taps;  // seconds before each tap
        int clubPower;
        // The swing state is numbered one past the last stage: a one-stage club swings from 2, a
        // three-stage club from 4.
        std::vector<std::string> golfer;
    };
    const std::vector<Case> cases{
        {"starter", "", {1.5}, 400, {"Idle", "Stage1", "SwingFromStage2"}},
        {"three stages",
         kCopperSpoon,
         {1.4, 1.3, 1.7},
         700,
         {"Idle", "Stage1", "Stage2", "Stage3", "SwingFromStage4"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string script;
        if (!c.profile.empty())
            script +=
                "seed-profile " + Write(std::string(c.name) + ".xml", c.profile).string() + "\n";
        script += kToTheSwing;
        for (const double wait : c.taps)
            script += "wait " + std::to_string(wait) + "\ntap\n";
        // Longer than the two seconds between the last stop and the ball, so the report includes
        // that change before the game quits.
        script += "wait 2.5\nquit\n";
        const nlohmann::json report = Run(script, c.name);

        const auto& stops = report["meterStops"];
        // ASSERT, because the loop below uses the stops' indices on stagePowers, which has one
        // entry for each tap.
        ASSERT_EQ(stops.size(), c.taps.size());
        const std::vector<int> stagePowers =
            PowerFormulas::StagePowers(c.clubPower, static_cast<int>(c.taps.size()));
        for (std::size_t i = 0; i < stops.size(); ++i) {
            SCOPED_TRACE(i);
            const auto& s = stops[i];
            EXPECT_EQ(s["stage"], static_cast<int>(i));
            EXPECT_EQ(s["isLastStage"], i + 1 == stops.size());
            const PowerFormulas::StopResult scored = PowerFormulas::EvaluateStop(
                s["stopValue"].get<float>(), s["target"].get<float>(), c.clubPower, stagePowers[i]);
            EXPECT_EQ(s["perfect"], scored.perfect);
            EXPECT_NEAR(s["diff"].get<double>(), scored.diff, 2e-6);
            EXPECT_EQ(s["added"], scored.addedPower);
            EXPECT_EQ(s["missed"], scored.missedPower);
            EXPECT_NEAR(s["angle"].get<double>(), scored.angle, 1e-4);
        }

        const double lastStop = stops.back()["time"].get<double>();
        const double ball = TimeOf(report["states"], "Ball");
        // The change falls on a frame, so it may come up to one frame from the two seconds: 2.033
        // passes, 2.067 does not.
        EXPECT_NEAR(ball - lastStop, 2.0, 1.0 / 30 + 1e-4);

        std::vector<std::string> golfer;
        for (const auto& g : report["golferStates"])
            golfer.push_back(g["state"].get<std::string>());
        EXPECT_EQ(golfer, c.golfer);
        EXPECT_DOUBLE_EQ(report["golferStates"].back()["time"].get<double>(), ball);
        EXPECT_TRUE(report["script"]["errors"].empty());
    }
}

// The how-to opens on a first launch and the script closes it, so both runs need their own new
// data folder to follow the same path. The lists are compared whole, times included.
TEST_F(SwingRoundTest, TheSameSeedAndScriptGiveTheSameSwing) {
    const std::string script = std::string(kToTheSwing) + "wait 1.2\ntap\nwait 2.5\nquit\n";
    const nlohmann::json a = Run(script, "a");
    const nlohmann::json b = Run(script, "b");
    EXPECT_EQ(a["meterStops"], b["meterStops"]);
    EXPECT_EQ(a["golferStates"], b["golferStates"]);
    EXPECT_EQ(a["states"], b["states"]);
}

}  // namespace
}  // namespace Gorsefield
