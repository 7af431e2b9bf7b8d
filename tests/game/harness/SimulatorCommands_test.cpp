// The commands that let one run play many independent drives, and the balance simulator's
// script of them: a drive started again from its seed and profile is a fresh launch's drive.
#include "game/harness/SimulatorCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/harness/Script.h"
#include "engine/harness/ScriptRunner.h"
#include "game/app/GameApp.h"
#include "game/support/ScratchFolder.h"
#include "tools/balance/BalancePlan.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

// The starter club and the second club, each owned and equipped at level 2.
std::string Profile(const char* id, const char* name) {
    return std::string(
               "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<PlayerData UniqueId=\"t\" "
               "ReferenceId=\"t\" UserId=\"\">\n  <GolfClubs>\n    <Club ReferenceId=\"") +
           id + "\" UniqueId=\"" + id + "\" Name=\"" + name +
           "\">\n      <Level>2</Level>\n      <Equipped>true</Equipped>\n      "
           "<Owned>true</Owned>\n      <Unlocked>true</Unlocked>\n    </Club>\n  </GolfClubs>\n"
           "</PlayerData>\n";
}
constexpr const char* kStarter = "566bf9d7c55a45f891a6e55e9b9b1325";
constexpr const char* kSecond = "5d96cf7f265b4da98f0c26ef4243ed52";

constexpr const char* kToTheMenu = "wait-state Menu\nwait 0.5\nkey Escape\nwait 0.5\n";

// A drive's part of a report: its meter stops' targets, its ball and its swing-to-results time.
struct Drive {
    std::vector<double> targets;
    nlohmann::json ball;
    double seconds = 0.0;
};
std::vector<Drive> Drives(const nlohmann::json& r) {
    std::vector<Drive> out;
    double swing = -1.0;
    for (const auto& s : r["states"]) {
        if (s["to"] == "Swing") swing = s["time"].get<double>();
        if (s["to"] == "Results" && swing >= 0.0) {
            Drive d;
            d.seconds = s["time"].get<double>() - swing;
            for (const auto& stop : r["meterStops"])
                if (stop["time"].get<double>() >= swing && stop["time"].get<double>() < s["time"])
                    d.targets.push_back(stop["target"].get<double>());
            d.ball = r["ball"][out.size()];
            out.push_back(d);
            swing = -1.0;
        }
    }
    return out;
}

struct SimulatorCommandsTest : ::testing::Test {
    Testing::ScratchFolder scratch{"simulator-commands"};

    nlohmann::json Run(const std::string& script, std::uint64_t seed, bool simulator,
                       int expected = kExitOk) {
        const fs::path data = scratch / "data";
        fs::remove_all(data);
        fs::create_directories(data);
        scratch.Write("data/prefs.json", R"({"SoundSettings": 0, "MusicSettings": 0})");
        LaunchOptions o = Testing::HeadlessRun(seed, data, scratch.Write("script.txt", script),
                                               scratch / "report.json");
        o.silent = simulator;
        o.recordDrives = !simulator;
        EXPECT_EQ(RunGame(o), expected);
        return nlohmann::json::parse(Testing::ScratchFolder::Read(o.reportFile));
    }
};

TEST_F(SimulatorCommandsTest, ADriveStartedAgainFromItsSeedAndProfileIsTheFreshLaunchsDrive) {
    const std::string starter = scratch.Write("starter.xml", Profile(kStarter, "Old Hickory"));
    const std::string second = scratch.Write("second.xml", Profile(kSecond, "Birch Driver"));
    // The second club has two stages at level 2.
    const Balance::ScriptedDrive drive{second, {2000010, {0.01, -0.07}}};
    const nlohmann::json fresh = Run(Balance::RunScript({drive}), 2000010, false);
    // The balance simulator's run: another seed and club first, then the fresh launch's drive.
    const nlohmann::json run = Run(Balance::RunScript({{starter, {77, {0.2}}}, drive}), 77, true);
    const std::vector<Drive> a = Drives(fresh);
    const std::vector<Drive> b = Drives(run);
    ASSERT_EQ(a.size(), 1u);
    ASSERT_EQ(b.size(), 2u);
    EXPECT_EQ(b[1].targets, a[0].targets);
    EXPECT_EQ(b[1].ball["distance"], a[0].ball["distance"]);
    EXPECT_EQ(b[1].ball["outcome"], a[0].ball["outcome"]);
    EXPECT_DOUBLE_EQ(b[1].seconds, a[0].seconds);
    EXPECT_NE(b[0].ball["distance"], a[0].ball["distance"]);
    // The loaded profile replaced the player: the second drive's coins only, the second club.
    EXPECT_EQ(run["results"][1]["balance"], fresh["results"][0]["balance"]);
    EXPECT_EQ(run["profile"]["equipped_club"], fresh["profile"]["equipped_club"]);
    // Without drive records nothing is written for the ghost.
    EXPECT_FALSE(fs::exists(scratch / "data" / "Drives"));
}

TEST_F(SimulatorCommandsTest, AProfileIsLoadedOnlyBetweenDrivesAndFromAFileThatIsOne) {
    const std::string starter = scratch.Write("starter.xml", Profile(kStarter, "Old Hickory"));
    const std::string junk = scratch.Write("junk.xml", "not a profile");
    struct Case {
        std::string steps;
        const char* error;
    } cases[] = {
        {"press PlayButton\nwait-state Swing\nload-profile " + starter + "\n",
         "only at the main menu or the results"},
        {"load-profile " + (scratch / "missing.xml").string() + "\n", "missing.xml"},
        {"load-profile " + junk + "\n", "not a profile"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.steps);
        const nlohmann::json r =
            Run(std::string(kToTheMenu) + c.steps + "quit\n", 1, true, kExitScriptFailed);
        ASSERT_EQ(r["script"]["errors"].size(), 1u);
        EXPECT_NE(r["script"]["errors"][0].get<std::string>().find(c.error), std::string::npos)
            << r["script"]["errors"][0];
    }
}

TEST(SimulatorArguments, SeedsCountsAndPhasesAreCheckedWhenTheScriptIsRead) {
    Engine::Harness::ScriptRunner runner;
    AddSimulatorCommands(runner);
    struct Case {
        const char* line;
        bool good;
    } cases[] = {
        {"reseed 0", true},
        {"reseed 18446744073709551615", true},
        {"reseed 18446744073709551616", false},
        {"reseed -1", false},
        {"reseed 1.5", false},
        {"reseed", false},
        {"skip-random 29", true},
        {"skip-random 2.5", false},
        {"skip-random 1001", false},
        {"wait-frame-phase 3 2", true},
        {"wait-frame-phase 3 3", false},
        {"wait-frame-phase 0 0", false},
        {"wait-frame-phase 3", false},
        {"load-profile", false},
    };
    for (const Case& c : cases) {
        Engine::Harness::Script script;
        std::string error;
        EXPECT_EQ(Engine::Harness::ParseScript(c.line, "s.txt", runner.Commands(), script, error),
                  c.good)
            << c.line << ": " << error;
    }
}

}  // namespace
}  // namespace Gorsefield
