/*
 * Drives the settings screen with a scripted first launch and checks the report: the changes in
 * the order they were made, the clear-data windows shown on the way, and the profile at the end.
 * The same change entries are then read by position, so their order matters.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

// The settings screen scripted through the harness, as QA drives the program, read back
// from the report's "settings" section.
TEST(SettingsScenario, TheReportFollowsTheSwitchesAndTheFourQuestionsToAFreshProfile) {
    Testing::ScratchFolder scratch{"gorsefield-settings"};
    std::string text;
    const int status = Testing::RunFirstLaunch(
        scratch,
        "wait-state Menu\nwait 0.5\nkey Escape\nwait 0.5\npress SettingsButton\nwait 0.5\n"
        "press MusicButton\npress VoiceButton\npress ClearDataButton\nwait 0.5\n"
        "press ClearYesButton\npress ClearYesButton\npress ClearYesButton\npress ClearYesButton\n"
        "wait 1.5\npress LanguageButton\npress LanguageButton\nwait 0.5\nquit\n",
        3, text);
    EXPECT_EQ(status, kExitOk);
    const nlohmann::json report = nlohmann::json::parse(text);
    // A script step that failed would show here, before its effects are missed below.
    EXPECT_EQ(report["script"]["errors"].size(), 0u);

    const nlohmann::json& changes = report["settings"]["changes"];
    std::vector<std::string> kinds;
    for (const auto& c : changes)
        kinds.push_back(c["change"]);
    // Four presses of yes make a single "cleared" entry.
    EXPECT_EQ(kinds,
              (std::vector<std::string>{"music", "voice", "cleared", "language", "language"}));
    EXPECT_EQ(changes[0]["music"], 0.0);
    EXPECT_EQ(changes[1]["voice"], 0.0);
    // Switching music and voice off leaves the effects on.
    EXPECT_EQ(changes[1]["sound"], 1.0);
    EXPECT_EQ(changes[2]["coins"], 0);
    // Read after the second press of the language button.
    EXPECT_EQ(changes[4]["language"], "fr");

    std::vector<std::string> questions;
    for (const auto& w : report["settings"]["windows"])
        questions.push_back(w["term"]);
    // The clear button opens window 00 and the four yes presses lead to 01 through 04. The last
    // one closes without another yes.
    EXPECT_EQ(questions, (std::vector<std::string>{
                             "MENU_SETTINGS_CLEAR_DATA_00", "MENU_SETTINGS_CLEAR_DATA_01",
                             "MENU_SETTINGS_CLEAR_DATA_02", "MENU_SETTINGS_CLEAR_DATA_03",
                             "MENU_SETTINGS_CLEAR_DATA_04", "closed"}));
    EXPECT_EQ(report["profile"]["coins"], 0);
}

}  // namespace
}  // namespace Gorsefield
