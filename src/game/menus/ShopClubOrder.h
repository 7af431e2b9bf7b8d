#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "game/data/GolfClubData.h"

namespace Gorsefield {

// Whether the player can pay `price` from `coins`. A negative price is a broken catalogue
// entry, never a bargain: it would pay the player for buying.
bool CanAfford(int price, int coins);
bool CanAfford(std::optional<int> price, int coins);

// The player's copy of a catalogue club, or null when it is not owned.
using OwnedClubLookup = std::function<const GolfClubData*(const GolfClubData& catalogueClub)>;

// The shop's order of the catalogue's clubs: owned before not owned; clubs not owned by their
// price (entry 0's cost, lowest first; a club without one last); owned clubs by their base
// power (entry 0's power, lowest first); ties keep the catalogue's order. Then the first
// equipped club moves to the front.
std::vector<GolfClubData> OrderShopClubs(std::vector<GolfClubData> clubs,
                                         const OwnedClubLookup& owned);

// The comparisons the order is made of; each is a strict weak order on its own key.
bool SortClubsByOwned(const GolfClubData& a, const GolfClubData& b, const OwnedClubLookup& owned);
bool SortClubsByPrice(const GolfClubData& a, const GolfClubData& b);
bool SortOwnedClubsByPower(const GolfClubData& a, const GolfClubData& b);
void SortByEquipped(std::vector<GolfClubData>& clubs, const OwnedClubLookup& owned);

}  // namespace Gorsefield
