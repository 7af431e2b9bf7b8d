/*
 * Checks the main menu at three levels: the best-drive text as a plain function of a profile, the
 * labels and trophy alert in a started game with a seeded profile, and the glow of the play prompt
 * in a menu scene stepped to set times.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/ui/TextLabel.h"
#include "game/data/TrophyCodex.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/MenuTestSupport.h"

namespace Gorsefield {
namespace {

using Testing::MenuGameTest;
using Testing::MenuSceneTest;

// The kept yards are shown only when they fit the longest drive. 290.0 converts to about 55.55, so
// a kept 55.5 is used; 1093.61 converts to 209.5, so the same 55.5 is ignored. A whole result
// drops its decimal, as in "419".
TEST(MainMenuBestDrive, ShowsTheRecordDrivesOwnYardsElseTheLongestDriveConverted) {
    struct Case {
        float longest, kept;
        const char* shown;
    } cases[] = {
        // Profiles that keep no shown yards: internal yards converted, one decimal.
        {1093.61f, 0.0f, "209.5"},
        {0.0f, 0.0f, "0"},
        {2187.22f, 0.0f, "419"},
        {1.0f, 0.0f, "0.2"},
        {5468.05f, 0.0f, "1047.5"},
        // The drive that set 290.0 internal yards showed 55.5; converted it would read 55.6.
        {290.0f, 55.5f, "55.5"},
        // A kept figure that belongs to no longer record: a cleared profile, an older build
        // that raised the longest drive alone.
        {0.0f, 55.5f, "0"},
        {1093.61f, 55.5f, "209.5"},
        {290.0f, -55.5f, "55.6"},
    };
    for (const Case& c : cases) {
        PlayerData player;
        player.LongestDrive = c.longest;
        player.LongestDriveYards = c.kept;
        EXPECT_EQ(MainMenuController::BestDriveText(&player), c.shown)
            << c.longest << " " << c.kept;
    }
    EXPECT_EQ(MainMenuController::BestDriveText(nullptr), "0");
}

std::string LabelText(Engine::Runtime& runtime, const char* name) {
    Engine::GameObject* o = runtime.Find(name);
    return o && o->GetComponent<Engine::TextLabel>() ? o->GetComponent<Engine::TextLabel>()->Text()
                                                     : std::string("<none>");
}

TEST_F(MenuGameTest, TheMenuShowsTheProfile) {
    SeedReturningPlayer([](PlayerData& p) {
        p.LongestDrive = 1093.61f;
        p.Coins = 1250;
    });
    StartGame(false);
    EXPECT_EQ(LabelText(*runtime, "LongestDriveYards"), "209.5");
    EXPECT_EQ(LabelText(*runtime, "CoinsAmount"), "1250");
    EXPECT_EQ(runtime->Find("EveryplayButton"), nullptr);  // no replay service yet
}

TEST_F(MenuGameTest, TheTrophyAlertShowsWhileATierWaitsToBeClaimed) {
    SeedReturningPlayer([](PlayerData& p) {
        // The HoleInOne entry keeps its defaults and is still there after the claim, so it must
        // not raise the alert by itself.
        p.TrophyStats = {{.Stat = TrophyStat::BallsHit, .ActiveLevel = TrophyLevels::Silver},
                         {.Stat = TrophyStat::HoleInOne}};
    });
    StartGame(false);
    EXPECT_NE(runtime->Find("TrophyAlert"), nullptr);

    const auto& trophies = TrophyCodex::Instance().Trophies;
    const auto ballsHit = std::find_if(trophies.begin(), trophies.end(), [](const auto& t) {
        return t.Stat == TrophyStat::BallsHit;
    });
    // Checked before the iterator is used, since the stat is searched for and not expected at a
    // fixed place.
    ASSERT_NE(ballsHit, trophies.end());
    Press("TrophiesButton");
    // The claim is made while the trophies screen is open, so the alert has to be brought up to
    // date by the time Escape leads back to the main menu.
    PlayerLoader::Instance().ClaimReward(TrophyStat::BallsHit, ballsHit->Tiers.front());
    Key("Escape");
    EXPECT_EQ(runtime->Find("TrophyAlert"), nullptr);
}

TEST_F(MenuSceneTest, TapToPlayGlowsFromYellowToRedAndBackEverySecond) {
    BuildScene();
    OpenMainMenu();
    const Engine::Color yellow{240.0f / 255.0f, 174.0f / 255.0f, 0.0f, 1.0f};
    const Engine::Color red = Engine::Color::Red();
    const Engine::Color orange = Engine::Color::Lerp(yellow, red, 0.8f);
    struct Row {
        double time;
        Engine::Color colour;
        float power;
    };
    // The glow rises for half a second and falls for the next. At 1.6 it is a tenth past its peak,
    // so 0.8 of the way to red, and the power is 0.25 + 0.8 * 0.75 = 0.85.
    const std::vector<Row> rows{
        {1.0, yellow, 0.25f}, {1.5, red, 1.0f}, {1.6, orange, 0.85f}, {2.0, yellow, 0.25f}};
    for (const Row& row : rows) {
        // Steps by game time, which only runs forward, so the rows must stay in ascending order.
        // The 1e-6 keeps rounding in the summed time from costing an extra frame.
        while (runtime->GetTime().now + 1e-6 < row.time)
            runtime->Step();
        const Engine::Material& glow =
            runtime->Find("TapToPlayText")->GetComponent<Engine::TextLabel>()->GetMaterial();
        const Engine::Color c = glow.GetColor("_GlowColor");
        SCOPED_TRACE(row.time);
        EXPECT_NEAR(c.r, row.colour.r, 1e-3f);
        EXPECT_NEAR(c.g, row.colour.g, 1e-3f);
        EXPECT_NEAR(c.b, row.colour.b, 1e-3f);
        EXPECT_NEAR(glow.GetFloat("_GlowPower"), row.power, 1e-3f);
    }
}

}  // namespace
}  // namespace Gorsefield
