/*
 * Plays scripts that bring up the quit question with Escape and answer it, or try to get round it,
 * then reads the outcome from the run's report. Run adds the shared opening to each script, checks
 * the exit status and hands back the parsed report; Menus reduces that report to the order in
 * which menus were shown.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

// The way out, scripted through the harness as QA drives the program.
struct QuitScenarioTest : ::testing::Test {
    Testing::ScratchFolder scratch{"gorsefield-quit"};

    // Past the first launch's how-to to the main menu, then `rest`.
    nlohmann::json Run(const std::string& rest, int expectedExit = kExitOk) {
        std::string report;
        // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has
        // to return the report.
        EXPECT_EQ(
            Testing::RunFirstLaunch(
                scratch, "wait-state Menu\nwait 0.5\nkey Escape\nwait 0.5\n" + rest, 3, report),
            expectedExit);
        return nlohmann::json::parse(report);
    }
    static std::vector<std::string> Menus(const nlohmann::json& report) {
        std::vector<std::string> menus;
        for (const auto& entry : report["menus"])
            menus.push_back(entry["menu"]);
        return menus;
    }
};

TEST_F(QuitScenarioTest, NoLeavesTheMenuWhereItWas) {
    // The opening's Escape closed the how-to, so this one raises the question.
    const nlohmann::json report = Run(
        "key Escape\nwait 0.5\npress QuitNoButton\nwait 0.5\npress ShopButton\nwait 0.5\nquit\n");
    EXPECT_TRUE(report["script"]["finished"]);
    EXPECT_EQ(report["script"]["errors"].size(), 0u);
    // Neither the question nor its refusal adds an entry: Shop follows directly on the second
    // MainMenu.
    EXPECT_EQ(Menus(report), (std::vector<std::string>{"MainMenu", "HowTo", "MainMenu", "Shop"}));
}

TEST_F(QuitScenarioTest, YesEndsTheRunAtOnceWithTheProfileSaved) {
    const nlohmann::json report =
        Run("key Escape\nwait 0.5\npress QuitYesButton\nwait 100\nquit\n");
    // The run ended at the answer, not at the script's end nor at the time limit.
    EXPECT_FALSE(report["script"]["finished"]);
    EXPECT_EQ(report["script"]["errors"].size(), 0u);
    // Far below the script's wait of 100 seconds, so sitting through that wait would fail here.
    EXPECT_LT(report["endTime"].get<double>(), 10.0);
    EXPECT_TRUE(report.contains("profile"));
    EXPECT_TRUE(fs::exists(scratch.Path() / "data" / "Player"));
    EXPECT_TRUE(fs::exists(scratch.Path() / "data" / "prefs.json"));
}

TEST_F(QuitScenarioTest, WhileTheQuestionIsUpTheMenuUnderItCannotBePressed) {
    const nlohmann::json report =
        Run("key Escape\nwait 0.5\npress ShopButton\nquit\n", kExitScriptFailed);
    ASSERT_EQ(report["script"]["errors"].size(), 1u);
    // The single error must name the blocked button, so a failure elsewhere in the script does not
    // pass for this one.
    EXPECT_NE(report["script"]["errors"][0].get<std::string>().find("ShopButton"),
              std::string::npos);
}

}  // namespace
}  // namespace Gorsefield
