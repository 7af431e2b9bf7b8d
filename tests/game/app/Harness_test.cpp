/*
 * Runs the game headless inside the test process and judges each run by its exit status and its
 * JSON report. The fixture writes scripts and settings into a scratch folder and builds the launch
 * options, and each test then changes the option it is about. Runs within one test share the same
 * data folder, so what one run saves is there for the next unless the test removes it. The last
 * test instead starts the built program through the shell, to cover its command line.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "game/app/GameApp.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

struct HarnessTest : ::testing::Test {
    Testing::ScratchFolder scratch{"harness"};
    // Refers to the path held by scratch, so scratch has to stay declared above it: members are
    // initialised in order of declaration.
    const fs::path& dir = scratch.Path();

    fs::path Write(const std::string& name, const std::string& text) {
        return scratch.Write(name, text);
    }
    static std::string Read(const fs::path& p) { return Testing::ScratchFolder::Read(p); }
    LaunchOptions Headless(const fs::path& script, const fs::path& report) {
        return Testing::HeadlessRun(1, dir / "data", script, report);
    }
};

TEST_F(HarnessTest, StartUpReachesTheMenuAtThreeAndAHalfSecondsAndRepeatsExactly) {
    const fs::path script = Write("menu.txt", "wait-state Menu\nquit\n");
    ASSERT_EQ(RunGame(Headless(script, dir / "r1.json")), kExitOk);
    fs::remove_all(dir / "data");  // the same start: a fresh install again
    ASSERT_EQ(RunGame(Headless(script, dir / "r2.json")), kExitOk);
    const std::string first = Read(dir / "r1.json");
    // Compares the reports as text, so a single differing time or a changed order of entries
    // fails.
    EXPECT_EQ(first, Read(dir / "r2.json"));

    const auto report = nlohmann::json::parse(first);
    ASSERT_FALSE(report["states"].empty());
    const auto& change = report["states"][0];
    EXPECT_EQ(change["from"], "None");
    EXPECT_EQ(change["to"], "Menu");
    EXPECT_GE(change["time"].get<double>(), 3.5);
    EXPECT_LE(change["time"].get<double>(), 3.6);
    EXPECT_TRUE(report["script"]["finished"].get<bool>());
}

TEST_F(HarnessTest, AScriptThatNeverFinishesFailsAfterItsTimeLimit) {
    LaunchOptions o = Headless(Write("stuck.txt", "wait-state Results\n"), dir / "r.json");
    // The script presses nothing after start-up, so Results is not reached and this limit is what
    // ends the run.
    o.maxSeconds = 5.0;
    EXPECT_EQ(RunGame(o), kExitScriptFailed);
    const auto report = nlohmann::json::parse(Read(dir / "r.json"));
    EXPECT_NE(report["script"]["errors"][0].get<std::string>().find("stuck.txt:1: wait-state"),
              std::string::npos);
}

TEST_F(HarnessTest, BadInputExitsWithStatusTwo) {
    const fs::path ok = Write("ok.txt", "quit\n");
    struct Case {
        const char* what;
        LaunchOptions options;
    };
    // The first line is valid, so the refusal has to come from the second. The cases after it use
    // a good script and spoil one option each.
    LaunchOptions badScript = Headless(Write("bad.txt", "wait 1\nfly away\n"), dir / "r.json");
    LaunchOptions missingScript = Headless(dir / "nope.txt", dir / "r.json");
    LaunchOptions missingSettings = Headless(ok, dir / "r.json");
    missingSettings.settingsFile = (dir / "no-settings.json").string();
    LaunchOptions brokenSettings = Headless(ok, dir / "r.json");
    brokenSettings.settingsFile = Write("settings.json", "{ not json").string();
    LaunchOptions missingContent = Headless(ok, dir / "r.json");
    missingContent.contentDir = (dir / "no-content").string();
    LaunchOptions badNow = Headless(ok, dir / "r.json");
    badNow.now = "yesterday";
    for (const Case& c :
         {Case{"unknown command", badScript}, Case{"missing script", missingScript},
          Case{"missing settings", missingSettings}, Case{"broken settings", brokenSettings},
          Case{"missing content", missingContent}, Case{"bad --now", badNow}}) {
        EXPECT_EQ(RunGame(c.options), kExitBadInput) << c.what;
    }
}

TEST_F(HarnessTest, AnUnwritableDataFolderStillRuns) {
    LaunchOptions o = Headless(Write("menu.txt", "wait-state Menu\nquit\n"), dir / "r.json");
    // A regular file cannot have a folder beneath it, so creating the data folder fails whatever
    // the user's permissions are, even for root.
    Write("blocker", "a file where the data folder should be");
    o.dataDir = (dir / "blocker" / "data").string();
    EXPECT_EQ(RunGame(o), kExitOk);
}

TEST_F(HarnessTest, TheProgramRejectsAnUnknownOption) {
    const std::string command = std::string(GORSEFIELD_BINARY) + " --headless --fly 2>/dev/null";
    const int status = std::system(command.c_str());
    // std::system returns a wait status, not the exit code. WEXITSTATUS has a meaning only after a
    // normal exit, hence the ASSERT first.
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), kExitBadInput);
}

}  // namespace
}  // namespace Gorsefield
