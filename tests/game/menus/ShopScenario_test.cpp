#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/app/GameApp.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

// A player with `coins` and nothing else: the start-up grants the starting club and trail.
std::string Profile(int coins) {
    return R"(<?xml version="1.0" encoding="utf-8"?>
<PlayerData UniqueId="p1" ReferenceId="p1" UserId="">
  <Coins>)" +
           std::to_string(coins) +
           R"(</Coins>
</PlayerData>
)";
}

// The how-to that opens over the first menu closed, then the shop.
constexpr const char* kToTheShop =
    "wait-state Menu\nwait 0.5\npress BackButton\nwait 0.5\npress ShopButton\nwait 1\n";

struct ShopScenarioTest : ::testing::Test {
    Engine::Testing::ScratchDir scratch{"shop-scenario"};

    nlohmann::json Run(int coins, const std::string& script, int expectedExit) {
        const std::string profile = scratch.Write("profile.xml", Profile(coins)).string();
        std::string report;
        EXPECT_EQ(
            Testing::RunFirstLaunch(scratch, "seed-profile " + profile + "\n" + script, 1, report),
            expectedExit)
            << report;
        return nlohmann::json::parse(report);
    }
};

// The entry of `name` in the list `rows` of a shop snapshot.
const nlohmann::json& Card(const nlohmann::json& rows, const std::string& key,
                           const std::string& name) {
    for (const auto& row : rows)
        if (row[key] == name) return row;
    static const nlohmann::json none;
    ADD_FAILURE() << "no card " << name;
    return none;
}

TEST_F(ShopScenarioTest, BuyEquipAndUpgradeThenDriveWithTheNewClubAtThePricesShown) {
    const nlohmann::json r = Run(3000,
                                 std::string(kToTheShop) +
                                     // Buy the second club (it comes equipped), go back to the
                                     // first and equip the new one again.
                                     "press ClubRow2/PurchaseButton\nwait 0.5\n"
                                     "press ClubRow1/PurchaseButton\nwait 0.5\n"
                                     "press ClubRow2/PurchaseButton\nwait 0.5\n"
                                     "press UpgradesTabButton\nwait 0.3\n"
                                     "press UpgradeRow6/PurchaseButton\nwait 0.5\n"
                                     "press UpgradeRow4/PurchaseButton\nwait 0.5\n"
                                     "press BackButton\nwait 0.5\npress PlayButton\n"
                                     "wait-state Swing\nwait 1.4\ntap\nwait 1.3\ntap\n"
                                     "wait-state Results\nquit\n",
                                 kExitOk);
    const auto& shop = r["shop"];
    ASSERT_GE(shop.size(), 2u);
    // As the shop opened: the starter club in use first, the second one a silhouette at its
    // price, which 3000 coins cover.
    const auto& opened = shop[0];
    EXPECT_EQ(opened["coins"], 3000);
    EXPECT_EQ(opened["clubs"][0]["name"], "Old Hickory");
    EXPECT_EQ(opened["clubs"][0]["equipped"], true);
    const auto& second = opened["clubs"][1];
    EXPECT_EQ(second["row"], "ClubRow2");
    EXPECT_EQ(second["owned"], false);
    EXPECT_EQ(second["silhouette"], true);
    EXPECT_EQ(second["affordable"], true);
    const int clubPrice = second["price"];
    const auto& power = opened["upgrades"][5];
    const auto& flags = opened["upgrades"][3];
    ASSERT_EQ(power["upgrade"], "basePower");
    ASSERT_EQ(flags["upgrade"], "holeFrequency");
    const int upgradePrices = power["price"].get<int>() + flags["price"].get<int>();

    const auto& last = shop[shop.size() - 1];
    EXPECT_EQ(last["coins"], 3000 - clubPrice - upgradePrices);
    EXPECT_EQ(Card(last["clubs"], "name", second["name"])["equipped"], true);
    EXPECT_EQ(Card(last["clubs"], "name", "Old Hickory")["equipped"], false);
    EXPECT_EQ(Card(last["upgrades"], "upgrade", "basePower")["level"], 1);

    // The profile after the drive: the new club in use, the coins down by exactly those
    // prices and up by the drive's pay.
    const auto& profile = r["profile"];
    EXPECT_EQ(profile["equipped_club"]["name"], second["name"]);
    EXPECT_EQ(profile["equipped_club"]["level"], 1);
    EXPECT_EQ(profile["upgrades"]["basePower"], 1);
    EXPECT_EQ(profile["upgrades"]["holeFrequency"], 1);
    ASSERT_EQ(r["results"].size(), 1u);
    EXPECT_EQ(profile["coins"],
              3000 - clubPrice - upgradePrices + r["results"][0]["total"].get<int>());
    EXPECT_EQ(r["results"][0]["savedCoins"], profile["coins"]);

    // The swing used the new club's two stages.
    const auto& stops = r["meterStops"];
    ASSERT_EQ(stops.size(), 2u);
    EXPECT_EQ(stops[0]["isLastStage"], false);
    EXPECT_EQ(stops[1]["isLastStage"], true);

    // Opening equips the club in use once; the purchase sound comes before its equip; each
    // upgrade plays the coins.
    std::vector<std::string> shopSounds;
    for (const auto& s : r["sounds"])
        if (s["name"].get<std::string>().starts_with("SFX_MENU_SHOP"))
            shopSounds.push_back(s["name"]);
    EXPECT_EQ(shopSounds,
              (std::vector<std::string>{"SFX_MENU_SHOP_EQUIP_CLUB", "SFX_MENU_SHOP_PURCHASE_CLUB",
                                        "SFX_MENU_SHOP_EQUIP_CLUB", "SFX_MENU_SHOP_EQUIP_CLUB",
                                        "SFX_MENU_SHOP_EQUIP_CLUB", "SFX_MENU_SHOP_COINS",
                                        "SFX_MENU_SHOP_COINS"}));

    // The flag upgrade laid the course's flags out again; the power upgrade did not.
    double flagsBought = -1.0, powerBought = -1.0;
    for (const auto& s : shop) {
        if (flagsBought < 0 && Card(s["upgrades"], "upgrade", "holeFrequency")["level"] == 1)
            flagsBought = s["time"];
        if (powerBought < 0 && Card(s["upgrades"], "upgrade", "basePower")["level"] == 1)
            powerBought = s["time"];
    }
    int layoutsAtFlags = 0, layoutsAtPower = 0;
    for (const auto& layout : r["flags"]["layouts"]) {
        layoutsAtFlags += layout["time"] == flagsBought;
        layoutsAtPower += layout["time"] == powerBought;
    }
    EXPECT_EQ(layoutsAtFlags, 1);
    EXPECT_EQ(layoutsAtPower, 0);
}

TEST_F(ShopScenarioTest, WithoutEnoughCoinsTheBuyButtonCannotBePressedAndNothingChanges) {
    const nlohmann::json r =
        Run(1499, std::string(kToTheShop) + "press ClubRow2/PurchaseButton\nwait 0.5\nquit\n",
            kExitScriptFailed);
    ASSERT_EQ(r["script"]["errors"].size(), 1u);
    EXPECT_NE(r["script"]["errors"][0].get<std::string>().find("ClubRow2/PurchaseButton"),
              std::string::npos);
    // One picture of the shop: the press changed nothing on it.
    ASSERT_EQ(r["shop"].size(), 1u);
    EXPECT_EQ(r["shop"][0]["clubs"][1]["affordable"], false);
    EXPECT_EQ(r["profile"]["coins"], 1499);
    EXPECT_EQ(r["profile"]["owned_clubs"].size(), 1u);
    EXPECT_EQ(r["profile"]["equipped_club"]["name"], "Old Hickory");
}

}  // namespace
}  // namespace Gorsefield
