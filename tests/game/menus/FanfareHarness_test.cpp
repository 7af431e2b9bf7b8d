/*
 * Plays one scripted drive headless and checks the fanfares listed in the run's JSON report
 * against the ball entry of the same report.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/app/GameApp.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

// A whole drive from a fresh install: the report lists the meter's grade and then, when the
// ball rests, the drive's word.
TEST(FanfareHarnessTest, ADriveShowsTheStopsGradeThenTheBallsWord) {
    Testing::ScratchFolder scratch{"fanfare"};
    // The tap after the wait stops the meter, and the script holds on until Results so that both
    // words are in the report before it quits.
    const fs::path script =
        scratch.Write("drive.txt", std::string(Testing::kFirstLaunchToSwing) +
                                       "wait 1.3\ntap\nwait-state Results\nquit\n");
    ASSERT_EQ(RunGame(Testing::HeadlessRun(1, scratch.Path() / "data", script,
                                           scratch.Path() / "report.json")),
              kExitOk);

    const auto r =
        nlohmann::json::parse(Testing::ScratchFolder::Read(scratch.Path() / "report.json"));
    const auto& shown = r["fanfares"];
    ASSERT_EQ(shown.size(), 2u) << shown.dump();
    EXPECT_EQ(shown[0]["phase"], "swing");
    // rfind from position 0 can only match at the start, so this checks the prefix and leaves open
    // which grade the tap earned.
    EXPECT_EQ(shown[0]["term"].get<std::string>().rfind("FANFARE_", 0), 0u);
    EXPECT_EQ(shown[1]["phase"], "ball");
    EXPECT_EQ(shown[1]["term"].get<std::string>().rfind("BALL_RESULT_", 0), 0u);
    ASSERT_EQ(r["ball"].size(), 1u);
    EXPECT_EQ(shown[1]["time"], r["ball"][0]["time"]);
}

}  // namespace
}  // namespace Gorsefield
