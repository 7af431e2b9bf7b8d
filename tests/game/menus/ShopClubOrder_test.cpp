/*
 * Checks the order in which the shop lists clubs, three club comparisons and the rule for when a
 * price can be paid. Clubs are built by hand from an id, a power and an optional price, and
 * ownership reaches the ordering only through a lookup that gives the player's copy or null. The
 * order test runs whole catalogues through OrderShopClubs and compares the resulting ids, while
 * the other two tests call the comparisons and CanAfford directly.
 */
#include "game/menus/ShopClubOrder.h"

#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Gorsefield {
namespace {

// A catalogue club with one step: its base power and price.
GolfClubData Club(const std::string& id, int power, std::optional<int> price) {
    GolfClubData c;
    c.UniqueId = id;
    c.Name = id;
    // A club without a price gets no upgrade step at all, yet keeps its power.
    if (price) {
        UpgradeData step;
        step.Power = power;
        step.UpgradeCost = *price;
        c.UpgradeData.push_back(step);
    }
    c.Power = power;
    return c;
}

std::vector<std::string> Ids(const std::vector<GolfClubData>& clubs) {
    std::vector<std::string> ids;
    for (const GolfClubData& c : clubs)
        ids.push_back(*c.UniqueId);
    return ids;
}

// Traced for the first case: by power the owned clubs run A (20), B (30); B is equipped and moves
// to the front, giving B, A; the rest follow by price, D (200) before C (500).
TEST(ShopClubOrder, OwnedFirstByPowerThenTheRestByPriceWithTheEquippedClubInFront) {
    struct Case {
        const char* name;
        std::vector<GolfClubData> catalogue;
        std::map<std::string, bool> owned;  // id -> equipped
        std::vector<std::string> shown;
    };
    const std::vector<Case> cases{
        {"owned A (20) and B (30) with B equipped, C (500) and D (200) not owned",
         {Club("A", 20, 0), Club("B", 30, 100), Club("C", 10, 500), Club("D", 50, 200)},
         {{"A", false}, {"B", true}},
         {"B", "A", "D", "C"}},
        {"the same with A equipped keeps power order",
         {Club("C", 10, 500), Club("B", 30, 100), Club("D", 50, 200), Club("A", 20, 0)},
         {{"A", true}, {"B", false}},
         {"A", "B", "D", "C"}},
        {"only the starter club: it, then every other club by price",
         {Club("S", 400, 0), Club("X", 900, 12000), Club("Y", 560, 1500), Club("Z", 700, 4000)},
         {{"S", true}},
         {"S", "Y", "Z", "X"}},
        {"ties on price and on power keep the catalogue's order",
         {Club("P", 10, 300), Club("O1", 50, 0), Club("Q", 20, 300), Club("O2", 50, 0)},
         {{"O1", false}, {"O2", false}},
         {"O1", "O2", "P", "Q"}},
        {"a club without a price goes after every priced one",
         {Club("N", 10, std::nullopt), Club("M", 10, 9000), Club("S", 400, 0)},
         {{"S", true}},
         {"S", "M", "N"}},
        {"nothing owned: by price alone",
         {Club("C", 1, 3), Club("A", 1, 1), Club("B", 1, 2)},
         {},
         {"A", "B", "C"}},
        {"the equipped club moves to the front even when it is the weakest",
         {Club("W", 5, 0), Club("V", 90, 0), Club("U", 40, 0)},
         {{"W", false}, {"V", false}, {"U", true}},
         {"U", "W", "V"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::map<std::string, GolfClubData> copies;
        for (const auto& [id, equipped] : c.owned) {
            // The copy gets just the id and the equipped flag; power and price are set on the
            // catalogue entries alone.
            GolfClubData copy;
            copy.UniqueId = id;
            copy.Equipped = equipped;
            copies[id] = copy;
        }
        // Null stands for a club the player does not own. The pointers lead into copies, which
        // outlives the call.
        const OwnedClubLookup owned = [&](const GolfClubData& club) -> const GolfClubData* {
            const auto it = copies.find(*club.UniqueId);
            return it == copies.end() ? nullptr : &it->second;
        };
        EXPECT_EQ(Ids(OrderShopClubs(c.catalogue, owned)), c.shown);
    }
}

TEST(ShopClubOrder, TheComparisonsAreStrictWeakOrders) {
    // The cheaper club is also the stronger one, so price order and power order disagree and a
    // comparison reading the wrong field would fail. A club compared with itself must give false,
    // as the standard sorting algorithms require.
    const GolfClubData cheap = Club("a", 30, 100);
    const GolfClubData dear = Club("b", 10, 500);
    EXPECT_TRUE(SortClubsByPrice(cheap, dear));
    EXPECT_FALSE(SortClubsByPrice(dear, cheap));
    EXPECT_FALSE(SortClubsByPrice(cheap, cheap));
    EXPECT_TRUE(SortOwnedClubsByPower(dear, cheap));
    EXPECT_FALSE(SortOwnedClubsByPower(cheap, dear));
    EXPECT_FALSE(SortOwnedClubsByPower(dear, dear));
    const OwnedClubLookup ownsA = [&](const GolfClubData& c) {
        return *c.UniqueId == "a" ? &cheap : nullptr;
    };
    EXPECT_TRUE(SortClubsByOwned(cheap, dear, ownsA));
    EXPECT_FALSE(SortClubsByOwned(dear, cheap, ownsA));
    EXPECT_FALSE(SortClubsByOwned(cheap, cheap, ownsA));
}

TEST(ShopClubOrder, OnlyASoundPriceTheCoinsCoverIsAffordable) {
    // The bound is inclusive: 1500 coins cover a price of 1500, 1499 do not. A negative price is
    // refused even though 5000 is greater than -100.
    struct Case {
        std::optional<int> price;
        int coins;
        bool affordable;
    } cases[] = {
        {1500, 1500, true},  {1500, 1499, false},         {0, 0, true},
        {-100, 5000, false}, {std::nullopt, 5000, false}, {1, 0, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CanAfford(c.price, c.coins), c.affordable)
            << (c.price ? std::to_string(*c.price) : "none") << " with " << c.coins;
}

}  // namespace
}  // namespace Gorsefield
