/*
 * Puts the shop's clubs in order and tells whether a price can be paid. OrderShopClubs sorts once
 * with a combined comparison and then pulls the equipped club forward. Ownership comes from the
 * lookup it is given, which has to answer the same way throughout the sort.
 */
#include "game/menus/ShopClubOrder.h"

#include <algorithm>
#include <limits>

namespace Gorsefield {
namespace {

int PriceKey(const GolfClubData& club) {
    // The largest int takes the place of a missing price, so such clubs sort last.
    return club.PurchasePrice().value_or(std::numeric_limits<int>::max());
}

int PowerKey(const GolfClubData& club) {
    return club.UpgradeData.empty() ? club.Power : club.UpgradeData.front().Power;
}

}  // namespace

bool CanAfford(int price, int coins) {
    return price >= 0 && coins >= price;
}

bool CanAfford(std::optional<int> price, int coins) {
    return price && CanAfford(*price, coins);
}

bool SortClubsByOwned(const GolfClubData& a, const GolfClubData& b, const OwnedClubLookup& owned) {
    return owned(a) != nullptr && owned(b) == nullptr;
}

bool SortClubsByPrice(const GolfClubData& a, const GolfClubData& b) {
    return PriceKey(a) < PriceKey(b);
}

bool SortOwnedClubsByPower(const GolfClubData& a, const GolfClubData& b) {
    return PowerKey(a) < PowerKey(b);
}

void SortByEquipped(std::vector<GolfClubData>& clubs, const OwnedClubLookup& owned) {
    const auto equipped = std::find_if(clubs.begin(), clubs.end(), [&](const GolfClubData& c) {
        const GolfClubData* copy = owned(c);
        return copy && copy->Equipped;
    });
    // Rotating keeps the rest in order: A, B, C, D with C equipped becomes C, A, B, D.
    if (equipped != clubs.end()) std::rotate(clubs.begin(), equipped, equipped + 1);
}

std::vector<GolfClubData> OrderShopClubs(std::vector<GolfClubData> clubs,
                                         const OwnedClubLookup& owned) {
    // One total order with the keys in turn: ownership, then price or power by ownership.
    std::stable_sort(clubs.begin(), clubs.end(), [&](const GolfClubData& a, const GolfClubData& b) {
        if (SortClubsByOwned(a, b, owned)) return true;
        if (SortClubsByOwned(b, a, owned)) return false;
        // Both clubs are on the same side of ownership by now, so asking about one is enough.
        return owned(a) ? SortOwnedClubsByPower(a, b) : SortClubsByPrice(a, b);
    });
    SortByEquipped(clubs, owned);
    return clubs;
}

}  // namespace Gorsefield
