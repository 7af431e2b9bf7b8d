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
    const fs::path script =
        scratch.Write("drive.txt",
                      "wait-state Menu\nwait 0.5\npress BackButton\nwait 0.5\npress PlayButton\n"
                      "wait-state Swing\nwait 1.3\ntap\nwait-state Results\nquit\n");
    LaunchOptions o;
    o.headless = true;
    o.seed = 1;
    o.dataDir = (scratch.Path() / "data").string();
    o.scriptFile = script.string();
    o.reportFile = (scratch.Path() / "report.json").string();
    ASSERT_EQ(RunGame(o), kExitOk);

    const auto r =
        nlohmann::json::parse(Testing::ScratchFolder::Read(scratch.Path() / "report.json"));
    const auto& shown = r["fanfares"];
    ASSERT_EQ(shown.size(), 2u) << shown.dump();
    EXPECT_EQ(shown[0]["phase"], "swing");
    EXPECT_EQ(shown[0]["term"].get<std::string>().rfind("FANFARE_", 0), 0u);
    EXPECT_EQ(shown[1]["phase"], "ball");
    EXPECT_EQ(shown[1]["term"].get<std::string>().rfind("BALL_RESULT_", 0), 0u);
    ASSERT_EQ(r["ball"].size(), 1u);
    EXPECT_EQ(shown[1]["time"], r["ball"][0]["time"]);
}

}  // namespace
}  // namespace Gorsefield
