// Scripts that once crashed, hung or aborted a run: numbers past what the course can hold, a
// profile that is a device, and bytes that are not UTF-8 in what the report repeats.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>
#include <string>

#include "engine/harness/Script.h"
#include "engine/harness/ScriptRunner.h"
#include "game/app/GameApp.h"
#include "game/harness/BallCommands.h"
#include "game/harness/CourseCommands.h"
#include "game/harness/GameCommands.h"
#include "game/harness/ObstacleCommands.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

TEST(HarnessArguments, NumbersPastTheCoursesRangeAreBadLines) {
    Engine::Harness::ScriptRunner runner;
    AddGameCommands(runner);
    AddBallCommands(runner);
    AddCourseCommands(runner);
    AddObstacleCommands(runner);
    struct Case {
        const char* line;
        const char* problem;  // empty: a good line
    } cases[] = {
        {"place-ball 24 -2 30 0", ""},
        {"place-ball 100000 20000", ""},
        {"place-ball 1e38 0", "\"1e38\" is not a world x from -1000 to 100000"},
        {"place-ball 1e6 0", "is not a world x"},
        {"place-ball 0 -1e6", "is not a world y"},
        {"place-ball 0 0 1e9 0", "is not a speed"},
        {"place-ball 0 0 0 inf", "is not a speed"},
        {"place-ball 0 nan", "is not a world y"},
        {"place-cart 40", ""},
        {"place-cart -1", "is not a distance from 0 to 100000"},
        {"place-cart 1e30", "is not a distance"},
        {"tap 1e38 0", "is not a screen coordinate from -32768 to 32768"},
        {"hold 1 5 -1e9", "is not a screen coordinate"},
        {"swipe left 1e20 0", "is not a screen coordinate"},
        {"tap 960 540", ""},
    };
    for (const Case& c : cases) {
        Engine::Harness::Script script;
        std::string error;
        const bool read =
            Engine::Harness::ParseScript(c.line, "s.txt", runner.Commands(), script, error);
        if (std::string(c.problem).empty()) {
            EXPECT_TRUE(read) << c.line << ": " << error;
        } else {
            EXPECT_FALSE(read) << c.line;
            EXPECT_EQ(error.find("s.txt:1: "), 0u) << error;
            EXPECT_NE(error.find(c.problem), std::string::npos) << c.line << ": " << error;
        }
    }
}

struct HostileScriptTest : ::testing::Test {
    Testing::ScratchFolder scratch{"hostile-script"};
    int Run(const std::string& script, nlohmann::json& report) {
        std::string text;
        const int status = Testing::RunFirstLaunch(scratch, script, 1, text);
        report = nlohmann::json::parse(text, nullptr, false);
        return status;
    }
};

TEST_F(HostileScriptTest, AFarPlacedBallIsABadLineWithStatusTwo) {
    nlohmann::json report;
    EXPECT_EQ(Run("wait-state Menu\nplace-ball 1e38 0\n", report), kExitBadInput);
}

TEST_F(HostileScriptTest, AProfileThatIsADeviceOrAPipeFailsTheCommandAndTheRunGoesOn) {
    const fs::path fifo = scratch.Path() / "profile.fifo";
    ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
    nlohmann::json report;
    ASSERT_EQ(
        Run("seed-profile /dev/full\nseed-profile " + fifo.string() + "\nwait-state Menu\nquit\n",
            report),
        kExitScriptFailed);
    const auto& errors = report["script"]["errors"];
    ASSERT_EQ(errors.size(), 2u) << report.dump();
    EXPECT_NE(errors[0].get<std::string>().find("/dev/full: not a regular file"),
              std::string::npos);
    EXPECT_NE(errors[1].get<std::string>().find("not a regular file"), std::string::npos);
    EXPECT_TRUE(report["script"]["finished"].get<bool>());
}

TEST_F(HostileScriptTest, BytesThatAreNotUtf8InAnErrorAreReplacedInTheReport) {
    nlohmann::json report;
    ASSERT_EQ(Run("wait-state Menu\npress Play\xff\xfe"
                  "Button\nquit\n",
                  report),
              kExitScriptFailed);
    ASSERT_FALSE(report.is_discarded());
    const std::string error = report["script"]["errors"][0].get<std::string>();
    EXPECT_NE(error.find("Play\xef\xbf\xbd\xef\xbf\xbd"
                         "Button"),
              std::string::npos)
        << error;
}

}  // namespace
}  // namespace Gorsefield
