#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/app/GameApp.h"
#include "game/core/TallowmereConstants.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

// A first launch: the how-to closed, play pressed, one tap on the one-stage starting club.
// Where that drive goes, and where the tee and the flags are, the tests read from the reports.
constexpr const char* kToTheSwing = Testing::kFirstLaunchToSwing;
constexpr const char* kDrive = "wait 1.3\ntap\n";

struct DriveScenarioTest : ::testing::Test {
    Testing::ScratchFolder scratch{"drive"};
    const fs::path& dir = scratch.Path();

    // Plays `script` from a fresh data folder; returns the exit status and the report's text.
    int Run(const std::string& script, std::string& report) {
        return Testing::RunFirstLaunch(scratch, script, 1, report);
    }
    nlohmann::json Report(const std::string& script) {
        std::string text;
        EXPECT_EQ(Run(script, text), kExitOk) << text;
        return nlohmann::json::parse(text);
    }
};

// The flag of `layout` nearest `distance` yards from the tee.
nlohmann::json FlagNear(const nlohmann::json& layout, double distance) {
    nlohmann::json best;
    for (const auto& f : layout["flags"])
        if (best.is_null() || std::fabs(f["distance"].get<double>() - distance) <
                                  std::fabs(best["distance"].get<double>() - distance))
            best = f;
    return best;
}

TEST_F(DriveScenarioTest, ADriveFliesLandsStopsReachesResultsAndRepeatsExactly) {
    const std::string script = std::string(kToTheSwing) + kDrive + "wait-state Results\nquit\n";
    std::string first, second;
    ASSERT_EQ(Run(script, first), kExitOk) << first;
    ASSERT_EQ(Run(script, second), kExitOk);
    EXPECT_EQ(first, second);

    const auto r = nlohmann::json::parse(first);
    const auto& states = r["states"];
    ASSERT_GE(states.size(), 4u);
    const auto& last = states[states.size() - 1];
    EXPECT_EQ(states[states.size() - 2]["to"], "Ball");
    EXPECT_EQ(last["from"], "Ball");
    EXPECT_EQ(last["to"], "Results");

    ASSERT_EQ(r["ball"].size(), 1u);
    const auto& ball = r["ball"][0];
    EXPECT_EQ(ball["outcome"], "normal");
    // A real flight: well past the tee, and seconds between the hit and the stop.
    EXPECT_GT(ball["distance"].get<double>(), 100.0);
    EXPECT_GT(ball["distance"].get<double>(), ball["yards"].get<double>());
    EXPECT_GT(ball["time"].get<double>() - states[states.size() - 2]["time"].get<double>(), 5.0);
    EXPECT_LE(ball["time"].get<double>(), last["time"].get<double>());

    // The start-up layout, then the next round's, made as the results show.
    const auto& flags = r["flags"];
    ASSERT_EQ(flags["layouts"].size(), 2u);
    EXPECT_FALSE(flags["layouts"][0]["flags"].empty());
    EXPECT_EQ(flags["layouts"][1]["time"], last["time"]);
    ASSERT_EQ(flags["drives"].size(), 1u);
    EXPECT_EQ(flags["drives"][0]["time"], ball["time"]);
    EXPECT_TRUE(flags["drives"][0]["holes"].empty());
}

TEST_F(DriveScenarioTest, APlacedRainbowFlagOnTheBallsPathHolesItAndTheReportNamesIt) {
    // A later tap lands the ball short, where it rolls into a flag on piece 12.
    const std::string script = std::string(kToTheSwing) +
                               "place-flag 409 rainbow\nwait 1.5\ntap\nwait-state Results\nquit\n";
    std::string text;
    ASSERT_EQ(Run(script, text), kExitOk) << text;
    const auto r = nlohmann::json::parse(text);
    EXPECT_EQ(r["ball"][0]["outcome"], "holed");

    const nlohmann::json laid = FlagNear(r["flags"]["layouts"][0], 409.0);
    ASSERT_FALSE(laid.is_null()) << r["flags"]["layouts"][0].dump();
    EXPECT_EQ(laid["rainbow"], true);
    EXPECT_NEAR(laid["distance"].get<double>(), 409.0, 34.12 / 2.0);  // on the nearest piece

    const auto& holes = r["flags"]["drives"][0]["holes"];
    ASSERT_FALSE(holes.empty());
    EXPECT_EQ(holes.back()["event"], "holed");
    EXPECT_EQ(holes.back()["piece"], laid["piece"]);
    EXPECT_EQ(holes.back()["rainbow"], true);
    EXPECT_TRUE(holes.back()["reward"].is_number());
}

TEST_F(DriveScenarioTest, ABallThatStopsByAFlagIsACloseCallAndABounceOutByItEarnsOneToo) {
    // A flag a little short of where the drive stops by itself; twelve seconds into the
    // flight the ball is taken and set down by its cup.
    const nlohmann::json plain =
        Report(std::string(kToTheSwing) + kDrive + "wait-state Results\nquit\n");
    ASSERT_EQ(plain["ball"].size(), 1u);
    const double teeX = plain["tee"]["x"].get<double>();
    const double teeY = plain["tee"]["y"].get<double>();
    const std::string placeFlag =
        "place-flag " +
        std::to_string(std::lround(plain["ball"][0]["distance"].get<double>()) - 11) + "\n";
    const nlohmann::json laid = Report(std::string(kToTheSwing) + placeFlag + "quit\n");
    const double flag =
        FlagNear(laid["flags"]["layouts"].back(), std::stod(placeFlag.substr(11)))["distance"]
            .get<double>();
    const double cupX = teeX + flag / Tallowmere::TallowmereConstants::METERS_TO_YARDS_INTERNAL;

    struct Case {
        double x, y, vy;  // the ball set down at (x, y) falling at vy
        const char* outcome;
        int bounceOuts;
    };
    for (const Case& c : {Case{cupX - 5.4, teeY - 0.1, 0.0, "closeCall", 0},  // short, at rest
                          Case{cupX - 0.01, teeY + 4.8, -20.0, "bounceOut", 1}}) {  // in and out
        const std::string placing = "place-ball " + std::to_string(c.x) + " " +
                                    std::to_string(c.y) + " 0 " + std::to_string(c.vy);
        SCOPED_TRACE(placing);
        const std::string script = std::string(kToTheSwing) + placeFlag + kDrive +
                                   "wait-state Ball\nwait 12\n" + placing +
                                   "\nwait-state Results\nquit\n";
        const auto r = Report(script);
        EXPECT_EQ(r["ball"][0]["outcome"], c.outcome);
        EXPECT_NEAR(r["ball"][0]["distance"].get<double>(), flag, 10.0);
        const auto& trophies = r["profile"]["trophies"];
        EXPECT_EQ(trophies["CloseCall"]["progress"], 1);
        EXPECT_EQ(trophies["BounceOut"]["progress"], c.bounceOuts);
    }
}

TEST_F(DriveScenarioTest, PlaceFlagRejectsBadArgumentsAndAFlagDuringTheFlight) {
    std::string report;
    for (const char* line : {"place-flag", "place-flag far", "place-flag 10", "place-flag 500 gold",
                             "place-flag 1e9", "place-flag 500 rainbow x"})
        EXPECT_EQ(Run(std::string(line) + "\nquit\n", report), kExitBadInput) << line;

    const std::string late =
        std::string(kToTheSwing) + kDrive + "wait-state Ball\nplace-flag 500\nquit\n";
    EXPECT_EQ(Run(late, report), kExitScriptFailed);
    const auto r = nlohmann::json::parse(report);
    ASSERT_EQ(r["script"]["errors"].size(), 1u);
    EXPECT_NE(r["script"]["errors"][0].get<std::string>().find("before the hit"),
              std::string::npos);
}

}  // namespace
}  // namespace Gorsefield
