#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/app/GameApp.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

using nlohmann::json;

// One ball short of the first tier of "balls hit".
constexpr const char* kOneShort = R"(<?xml version="1.0" encoding="utf-8"?>
<PlayerData UniqueId="p1" ReferenceId="p1" UserId="">
  <Trophies>
    <Trophy Stat="BallsHit"><Progress>9</Progress></Trophy>
  </Trophies>
</PlayerData>
)";

TEST(TrophiesScenarioTest, ATrophyReachedInADriveIsClaimedOnceAndTheAlertClears) {
    Testing::ScratchFolder scratch("trophies");
    // A drive, home, the trophies screen, the claim, back; then the screen once more.
    const std::string script =
        "seed-profile " + scratch.Write("profile.xml", kOneShort).string() + "\n" +
        Testing::kFirstLaunchToSwing +
        "wait 1.3\ntap\nwait-state Results\nwait 2\npress MenuButton\nwait-state Menu\nwait 1\n"
        "press TrophiesButton\nwait 1\npress ClaimBallsHit\nwait 1\npress CloseRewardsButton\n"
        "wait 0.5\npress BackButton\nwait 1\npress TrophiesButton\nwait 1\npress BackButton\n"
        "wait 1\nquit\n";
    std::string text;
    ASSERT_EQ(Testing::RunFirstLaunch(scratch, script, 1, text), kExitOk) << text;
    const json report = json::parse(text);
    const json& trophies = report["trophies"];

    // At every main menu: the start and the how-to closed, back from the drive that reached
    // the tier, then after the claim and after the second look.
    std::vector<bool> alerts;
    for (const json& a : trophies["alerts"])
        alerts.push_back(a["shown"]);
    EXPECT_EQ(alerts, (std::vector<bool>{false, false, true, false, false}));

    ASSERT_EQ(trophies["opened"].size(), 2u);
    // The trophy with a claim waiting comes first, offering its Bronze reward.
    const json& first = trophies["opened"][0]["rows"][0];
    EXPECT_EQ(first["stat"], "BallsHit");
    EXPECT_EQ(first["tier"], "Silver");
    EXPECT_EQ(first["progress"], 0);
    ASSERT_TRUE(first["claim"].is_object());
    EXPECT_EQ(first["claim"]["tier"], "Bronze");
    const int reward = first["claim"]["reward"];
    EXPECT_GT(reward, 0);
    for (std::size_t i = 1; i < trophies["opened"][0]["rows"].size(); ++i)
        EXPECT_TRUE(trophies["opened"][0]["rows"][i]["claim"].is_null()) << i;

    ASSERT_EQ(trophies["claims"].size(), 1u);
    const json& claim = trophies["claims"][0];
    EXPECT_EQ(claim["stat"], "BallsHit");
    EXPECT_EQ(claim["reward"], reward);
    const int before = report["results"].back()["balance"];
    EXPECT_EQ(claim["balance"], before + reward);
    EXPECT_EQ(claim["savedCoins"], before + reward);
    EXPECT_EQ(report["profile"]["coins"], before + reward);
    // The claim is logged once, with the tier's reward as its level.
    int logged = 0;
    for (const json& e : report["analytics"]["events"]) {
        if (e["name"] != "Trophy_Claimed") continue;
        ++logged;
        EXPECT_EQ(e["params"]["Trophy_Stat"], "BallsHit");
        EXPECT_EQ(e["params"]["Trophy_Level"], reward);
    }
    EXPECT_EQ(logged, 1);

    // Opened again, nothing is left to claim.
    for (const json& row : trophies["opened"][1]["rows"])
        EXPECT_TRUE(row["claim"].is_null()) << row["stat"];
}

}  // namespace
}  // namespace Gorsefield
