#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "game/core/Helper.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

// Three drives of a first launch, counting the objects alive at the second and third results.
constexpr const char* kThreeDrives =
    "wait 1.3\ntap\nwait-state Results\nwait 1.5\npress ReplayButton\nwait-state Swing\n"
    "wait 1.3\ntap\nwait-state Results\nwait 1\ncensus\nwait 0.5\npress ReplayButton\n"
    "wait-state Swing\nwait 1.3\ntap\nwait-state Results\nwait 1\ncensus\nquit\n";

// Each later flight races the best drive so far: its post says how far that went, in the
// player's language and as the results showed it, and the ghost goes when the flight ends.
TEST(GhostScenario, ThePostNamesTheBestDrivesYardsAndEachGhostGoesWithItsFlight) {
    Testing::ScratchFolder scratch{"ghost-scenario"};
    struct Case {
        const char* language;
        const char* before;  // the label's text around the yards
        const char* after;
    };
    for (const Case c : {Case{"en", "Best ", " yds"}, Case{"fr", "Record ", " yards"}}) {
        SCOPED_TRACE(c.language);
        std::string text;
        ASSERT_EQ(Testing::RunFirstLaunch(
                      scratch, std::string(Testing::kFirstLaunchToSwing) + kThreeDrives, 2, text,
                      {{"prefs.json", std::string("{\"Language\": \"") + c.language + "\"}"}}),
                  kExitOk);
        const nlohmann::json report = nlohmann::json::parse(text);
        const auto& ball = report["ball"];
        const auto& ghosts = report["ghosts"];
        ASSERT_EQ(ball.size(), 3u);
        ASSERT_EQ(ghosts.size(), 2u);
        float best = ball[0]["yards"].get<float>();
        for (std::size_t i = 0; i < ghosts.size(); ++i) {
            EXPECT_FLOAT_EQ(ghosts[i]["yards"].get<float>(), best);
            EXPECT_EQ(ghosts[i]["label"],
                      c.before + Tallowmere::Helper::PlainDecimal(best) + c.after);
            best = std::max(best, ball[i + 1]["yards"].get<float>());
        }
        // A ghost is made for each flight and freed after it: none piles up.
        ASSERT_EQ(report["census"].size(), 2u);
        EXPECT_EQ(report["census"][0]["live"], report["census"][1]["live"]);
    }
}

}  // namespace
}  // namespace Gorsefield
