#include <gtest/gtest.h>

#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/app/GameApp.h"
#include "game/data/DataTestSupport.h"
#include "game/services/CaptureServer.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

// One drive from the swing to its results screen.
constexpr const char* kDrive = "wait 1.1\ntap\nwait-state Results\nwait 1\n";

// A first launch in test mode: the statistics question answered yes, five drives (four
// replays), home with the interstitial (closed early), a sixth drive whose coins a rewarded ad
// doubles, home.
std::string SessionScript() {
    std::string s =
        "wait-state Menu\nwait 0.5\npress ConsentYesButton\nwait 0.5\n"
        "press BackButton\nwait 0.5\npress PlayButton\nwait-state Swing\n";
    for (int i = 0; i < 5; ++i) {
        s += kDrive;
        s += i < 4 ? "press ReplayButton\nwait-state Swing\n" : "press MenuButton\n";
    }
    // The interstitial may be closed after three of its six seconds.
    s += "wait-state Menu\nwait 4\npress AdCloseButton\nwait 0.5\npress PlayButton\n"
         "wait-state Swing\n";
    s += kDrive;
    s += "press AdButton\nwait 8.5\npress AdCloseButton\nwait 1.5\npress MenuButton\n"
         "wait-state Menu\nwait 3\nquit\n";
    return s;
}

TEST(AdsScenario, HouseAdsAndAWholeSessionOfEventsInTestMode) {
    Testing::ScratchFolder scratch("ads-session");
    Testing::CaptureServer capture;
    nlohmann::json settings = {{"profile_key", Testing::TestKey},
                               {"ads_game_id", "test"},
                               {"connectivity_probe_host", "http://127.0.0.1:9"},
                               {"server_time_host", "http://127.0.0.1:9"},
                               {"network_timeout_ms", "1500"},
                               {"ga4_host", capture.server.Url()},
                               {"ga4_measurement_id", "G-SESSION"},
                               {"ga4_api_secret", "session-secret"},
                               {"posthog_host", capture.server.Url()},
                               {"posthog_project_key", "phc_session"}};
    LaunchOptions o = Testing::HeadlessRun(1, scratch.Path() / "data",
                                           scratch.Write("script.txt", SessionScript()),
                                           scratch.Path() / "report.json");
    o.settingsFile = scratch.Write("settings.json", settings.dump()).string();
    ASSERT_EQ(RunGame(o), kExitOk) << Testing::ScratchFolder::Read(o.reportFile);
    const auto r = nlohmann::json::parse(Testing::ScratchFolder::Read(o.reportFile));

    // The interstitial started at the reset after the fifth drive, behind the long curtain
    // (three seconds instead of one); the rewarded ad was watched to its end.
    std::vector<std::string> ads;
    for (const auto& a : r["ads"])
        ads.push_back(a["event"].get<std::string>() +
                      (a.contains("placement") ? " " + a["placement"].get<std::string>() + " " +
                                                     a["result"].get<std::string>()
                                               : ""));
    EXPECT_EQ(ads, (std::vector<std::string>{"shown", "ended video skipped", "requested", "shown",
                                             "ended rewardedVideo finished", "watched"}));
    std::vector<double> curtains;
    for (const auto& c : r["curtains"])
        if (c["curtain"] == "Reset") curtains.push_back(c["time"].get<double>());
    ASSERT_EQ(curtains.size(), 12u);  // up and down for each of the six resets
    for (std::size_t i = 0; i < curtains.size(); i += 2)
        EXPECT_NEAR(curtains[i + 1] - curtains[i], i == 8 ? 3.0 : 1.0, 0.05) << i;

    // The sixth drive's coins were paid twice and saved.
    const auto& results = r["results"];
    ASSERT_EQ(results.size(), 6u);
    int paid = 0;
    for (const auto& screen : results)
        paid += screen["total"].get<int>();
    const int doubled = results[5]["total"].get<int>();
    EXPECT_GT(doubled, 0);
    EXPECT_EQ(r["profile"]["coins"], paid + doubled);

    // The session as both services received it, in the same order (the first club has one
    // meter stage).
    const std::vector<std::string> ga4 = capture.Names("/mp/collect");
    EXPECT_EQ(ga4, capture.Names("/batch/"));
    std::map<std::string, int> counts;
    for (const auto& name : ga4)
        ++counts[name];
    EXPECT_EQ(counts, (std::map<std::string, int>{{"App_Started", 1},
                                                  {"Meter_Stopped", 6},
                                                  {"Ball_Hit", 6},
                                                  {"Ball_Result", 6},
                                                  {"Replay", 4},
                                                  {"Home_Clicked", 2},
                                                  {"Ad_Claimed", 1}}));
    ASSERT_FALSE(ga4.empty());
    EXPECT_EQ(ga4.front(), "App_Started");
    // And as the report lists them.
    std::vector<std::string> logged;
    for (const auto& e : r["analytics"]["events"])
        logged.push_back(e["name"]);
    EXPECT_EQ(logged, ga4);
    for (const auto& s : r["analytics"]["services"]) {
        EXPECT_EQ(s["dropped"], 0) << s.dump();
        EXPECT_EQ(s["queued"], 0) << s.dump();
    }
    // The report names what was logged, never the keys.
    const std::string text = Testing::ScratchFolder::Read(o.reportFile);
    EXPECT_EQ(text.find("session-secret"), std::string::npos);
    EXPECT_EQ(text.find("phc_session"), std::string::npos);
}

}  // namespace
}  // namespace Gorsefield
