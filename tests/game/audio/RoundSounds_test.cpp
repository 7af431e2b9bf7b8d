#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/app/GameApp.h"
#include "game/menus/FanfareGrades.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

// A whole round through the harness with every sound switched on: the music comes with the
// menu, the how-to's back button and the play button click, the one-stage starting club's tap
// brings its charge line, the down swing its swoosh.
TEST(RoundSounds, AScriptedRoundReportsItsSoundsWithTheirTimes) {
    const Testing::ScratchFolder scratch("gorsefield-round-sounds");
    std::string text;
    ASSERT_EQ(Testing::RunFirstLaunch(
                  scratch,
                  std::string(Testing::kFirstLaunchToSwing) + "wait 1.3\ntap\n"
                                                              "wait-state Results\nwait 1\nquit\n",
                  1, text,
                  {{"prefs.json",
                    R"({"MusicSettings": 1.0, "SoundSettings": 1.0, "VoiceSettings": 1.0})"}}),
              kExitOk);
    const auto report = nlohmann::json::parse(text, nullptr, false);
    ASSERT_TRUE(report.is_object());

    double menu = -1.0, ball = -1.0;
    for (const auto& s : report["states"]) {
        if (s["to"] == "Menu" && menu < 0.0) menu = s["time"].get<double>();
        if (s["to"] == "Ball") ball = s["time"].get<double>();
    }
    std::vector<std::string> names;
    std::vector<double> times;
    for (const auto& s : report["sounds"]) {
        names.push_back(s["name"].get<std::string>());
        times.push_back(s["time"].get<double>());
    }
    // Back declines, play confirms; the announcer grades the tap as it lands, with the line of
    // the grade the fanfare shows.
    ASSERT_FALSE(report["fanfares"].empty());
    std::string announcer;
    for (int level = 0; level <= static_cast<int>(FanfareLevels::FANFARE_PERFECT); ++level)
        if (FanfareTerm(FanfareLevels(level)) == report["fanfares"][0]["term"])
            announcer = ToString(SoundForLevel(FanfareLevels(level)));
    const std::vector<std::string> expected{
        "MUSIC_MAIN_MENU", "SFX_UI_BUTTON_DECLINE", "SFX_UI_BUTTON_CONFIRM", "SFX_GAME_CHARGE_1",
        announcer,         "SFX_GAME_GOLF_SWING"};
    ASSERT_GE(names.size(), expected.size());
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 6), expected);
    EXPECT_EQ(times[0], menu);
    EXPECT_NEAR(times[2] - times[1], 0.5, 0.05) << "the presses are half a second apart";
    EXPECT_EQ(times[4], times[3]);
    EXPECT_NEAR(times[5] - times[3], 2.0, 0.05) << "the down swing comes two seconds after";
    EXPECT_EQ(times[5], ball);
    // The music keeps playing into the results, so it does not start again.
    EXPECT_EQ(std::count(names.begin(), names.end(), "MUSIC_MAIN_MENU"), 1);
}

}  // namespace
}  // namespace Gorsefield
