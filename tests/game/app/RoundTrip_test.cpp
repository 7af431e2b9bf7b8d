#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/app/GameApp.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

// Three drives of a first launch: one (into the hole on piece 14), a replay from the results
// screen, home, and one more from the main menu.
const std::string kRoundTrip =
    std::string(Testing::kFirstLaunchToSwing) +
    "wait 1.1\ntap\nwait-state Results\nwait 1\npress ReplayButton\n"
    "wait-state Swing\nwait 1.3\ntap\nwait-state Results\nwait 1\npress MenuButton\n"
    "wait-state Menu\nwait 0.5\npress PlayButton\n"
    "wait-state Swing\nwait 1.3\ntap\nwait-state Results\nquit\n";

TEST(RoundTrip, ReplayAndHomeLeadThroughTheResetCurtainAndEveryResultsScreenPaysAndSaves) {
    Testing::ScratchFolder scratch("roundtrip");
    std::string text;
    ASSERT_EQ(Testing::RunFirstLaunch(scratch, kRoundTrip, 1, text), kExitOk) << text;
    const auto r = nlohmann::json::parse(text);

    // Menu, Swing, Ball, Results; Reset, Swing, Ball, Results; Reset, Menu, Swing, Ball, Results.
    std::string path;
    for (const auto& s : r["states"])
        path += s["to"].get<std::string>() + " ";
    EXPECT_EQ(path,
              "Menu Swing Ball Results Reset Swing Ball Results Reset Menu Swing Ball Results ");

    // Each screen credits its drive at once: the balance grows by its total and the device copy
    // already holds it. The hit count runs 1, 2 and starts again after home.
    const auto& results = r["results"];
    ASSERT_EQ(results.size(), 3u);
    int balance = 0;
    const int hits[] = {1, 2, 1};
    for (std::size_t i = 0; i < results.size(); ++i) {
        const auto& screen = results[i];
        EXPECT_GT(screen["total"].get<int>(), 0);
        EXPECT_EQ(screen["total"], screen["distance"].get<int>() + screen["flag"].get<int>());
        balance += screen["total"].get<int>();
        EXPECT_EQ(screen["balance"], balance);
        EXPECT_EQ(screen["savedCoins"], balance);
        EXPECT_EQ(screen["hits"], hits[i]);
    }
    EXPECT_EQ(r["profile"]["coins"], balance);

    // A first launch hears everything: each flight rushes through the air and lands, each stop
    // is applauded (louder for the holed first drive) as the announcer names the result.
    std::map<std::string, std::vector<double>> sounds;
    for (const auto& s : r["sounds"])
        sounds[s["name"]].push_back(s["time"].get<double>());
    for (const char* name : {"SFX_GAME_GOLF_SWING", "SFX_GAME_BALL_AIR", "SFX_GAME_BALL_LANDING"})
        EXPECT_GE(sounds[name].size(), 3u) << name;
    EXPECT_EQ(
        sounds["SFX_MENU_RESULT_CLAPS_LOW"].size() + sounds["SFX_MENU_RESULT_CLAPS_HIGH"].size(),
        3u);
    ASSERT_EQ(sounds["SFX_MENU_RESULT_CLAPS_HIGH"].size(), 1u);
    EXPECT_EQ(r["ball"][0]["outcome"], "holed");
    EXPECT_EQ(sounds["SFX_MENU_RESULT_CLAPS_HIGH"][0], r["ball"][0]["time"].get<double>());
    EXPECT_FALSE(sounds["SFX_GAME_BALL_IN_HOLE"].empty());

    // Both resets hold the curtain one second and come down at the end of that frame: at
    // 30 frames a second it is drawn in 31 frames.
    std::vector<nlohmann::json> resets;
    for (const auto& c : r["curtains"])
        if (c["curtain"] == "Reset") resets.push_back(c);
    ASSERT_EQ(resets.size(), 4u);
    for (std::size_t i = 0; i < resets.size(); i += 2) {
        EXPECT_TRUE(resets[i]["shown"].get<bool>());
        EXPECT_FALSE(resets[i + 1]["shown"].get<bool>());
        EXPECT_NEAR(resets[i + 1]["time"].get<double>() - resets[i]["time"].get<double>(), 1.0,
                    1e-3);
        EXPECT_EQ(resets[i + 1]["frame"].get<int>() - resets[i]["frame"].get<int>(), 30);
    }
}

TEST(RoundTrip, AKeyboardAndAGamepadPlayTheRoundWithoutAPointer) {
    // Return closes the how-to and plays, Space and the pad's A stop the meter, Return hits
    // again, arrows reach the home button.
    constexpr const char* kKeys =
        "wait-state Menu\nwait 0.5\nkey Return\nwait 0.5\nkey Return\nwait-state Swing\n"
        "wait 1.3\nkey Space\nwait-state Results\nwait 1\nkey Return\nwait-state Swing\n"
        "wait 1.3\nkey Pad:a\nwait-state Results\nwait 1\nkey Down\nkey Left\nkey Return\n"
        "wait-state Menu\nquit\n";
    Testing::ScratchFolder scratch("keys");
    std::string text;
    ASSERT_EQ(Testing::RunFirstLaunch(scratch, kKeys, 1, text), kExitOk) << text;
    const auto r = nlohmann::json::parse(text);
    EXPECT_TRUE(r["script"]["finished"].get<bool>()) << r["script"].dump();
    std::string path;
    for (const auto& s : r["states"])
        path += s["to"].get<std::string>() + " ";
    EXPECT_EQ(path, "Menu Swing Ball Results Reset Swing Ball Results Reset Menu ");
    EXPECT_EQ(r["results"].size(), 2u);
}

}  // namespace
}  // namespace Gorsefield
