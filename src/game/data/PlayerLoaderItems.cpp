// Owned clubs and ball trails: purchases, upgrades, equipping and the starting items.
#include <algorithm>

#include "game/data/BallTrailCodex.h"
#include "game/data/ClubCodex.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {
namespace {

// Owned items are found by substring of their identifier; an absent identifier matches
// nothing.
bool IdContains(const std::optional<std::string>& id, std::string_view part) {
    // The owned identifier has to contain the requested part, not the other way round.
    return id && id->find(part) != std::string::npos;
}

}  // namespace

// Puts an independent copy of the catalogue entry into the profile and charges for it. It does not
// look for a copy the player already has; CheckForUnlockedClubs makes that test before it calls.
void PlayerLoader::PurchaseClub(const GolfClubData& data) {
    PlayerLoader& self = Instance();
    PlayerData* player = self._player.get();
    // An entry without a price cannot be bought. A price of 0 is a price: with 0 coins the test 0
    // < 0 fails, so the club is added for nothing.
    const std::optional<int> price = data.PurchasePrice();
    // A negative price is a broken entry: buying must never pay the player.
    if (!player || !price || *price < 0 || player->Coins < *price) return;
    GolfClubData copy = GolfClubData::CopyOf(data);
    copy.Unlocked = true;
    copy.Owned = true;
    // Read from the catalogue entry because the copy does not carry UnlockedByDefault. A starting
    // club therefore arrives equipped and a bought one does not.
    copy.Equipped = data.UnlockedByDefault;
    // UpgradeClub uses the level as the index of the next step. With 5 steps, a new club pays the
    // costs at index 1 to 4 and stops at level 5.
    copy.Level = 1;
    // Growing the list can move its clubs, so pointers taken earlier from GetPlayerClubData or
    // GetEquippedClub must not be used after this.
    player->OwnedClubs.push_back(std::move(copy));
    self.AddCoins(-*price);
    // Raised last, so listeners run when the club is in the list and the price has been handed to
    // AddCoins.
    self.UpdateStore.Invoke();
}

// Two records work together here: the owned copy holds the level that is raised, and the entry
// passed in gives the price. The level must be a valid index in both step lists, or nothing
// changes.
void PlayerLoader::UpgradeClub(const GolfClubData& data) {
    PlayerLoader& self = Instance();
    PlayerData* player = self._player.get();
    if (!player) return;
    GolfClubData* owned = GetPlayerClubData(data.UniqueId.value_or(""));
    if (!owned || !data.UniqueId) return;
    const int level = owned->Level;
    // A level equal to the number of steps means fully upgraded. The negative test must come
    // before the cast to size_t below, which would turn -1 into a huge index.
    if (level < 0 || level >= static_cast<int>(owned->UpgradeData.size())) return;
    // The price comes from the catalogue entry, which may list fewer steps than an old copy.
    if (level >= static_cast<int>(data.UpgradeData.size())) return;
    const int price = data.UpgradeData[static_cast<std::size_t>(level)].UpgradeCost;
    if (player->Coins < price) return;
    owned->Level = level + 1;
    // Comes after the level is raised, so the round controller receives the club with its new
    // level. A club that is not equipped is not in play and needs no call.
    if (owned->Equipped) self.TellRoundController(*owned);
    self.AddCoins(-price);
    self.UpdateStore.Invoke();
}

void PlayerLoader::EquipClub(const GolfClubData* data) {
    PlayerLoader& self = Instance();
    PlayerData* player = self._player.get();
    if (!player) return;
    for (GolfClubData& club : player->OwnedClubs) {
        if (data) {
            const bool match = data->UniqueId && IdContains(club.UniqueId, *data->UniqueId);
            // Assigning the result, rather than setting true on a match, also takes the flag from
            // clubs that do not match. An entry without an identifier thus unequips them all, and
            // GetEquippedClub then picks a fallback.
            club.Equipped = match;
            if (match) self.TellRoundController(club);
        } else if (club.UnlockedByDefault) {
            club.Equipped = true;
        }
    }
    Save();
}

// The pointer leads into the profile's own list, so writes through it change the profile. It is
// null without a profile or a match, and it goes stale once the list grows.
GolfClubData* PlayerLoader::GetPlayerClubData(std::string_view clubID) {
    PlayerData* player = Player();
    if (!player) return nullptr;
    for (GolfClubData& club : player->OwnedClubs)
        if (IdContains(club.UniqueId, clubID)) return &club;
    return nullptr;
}

// More than a getter: it may load the profile, and when no club is marked it marks one. That mark
// is not saved here.
GolfClubData* PlayerLoader::GetEquippedClub() {
    if (!Player()) Load();
    // Asked again because loading may still leave no profile.
    PlayerData* player = Player();
    if (!player || player->OwnedClubs.empty()) return nullptr;
    GolfClubData* fallback = nullptr;
    for (GolfClubData& club : player->OwnedClubs) {
        // Remembered in case the loop finds no equipped club; of several starting clubs the last
        // one seen is kept.
        if (club.UnlockedByDefault) fallback = &club;
        if (club.Equipped) return &club;
    }
    // Owned copies rarely carry UnlockedByDefault (a purchase does not copy it): then the
    // first owned club is the one in use.
    if (!fallback) fallback = &player->OwnedClubs.front();
    // Storing the choice makes later calls return the same club until the flags change.
    fallback->Equipped = true;
    return fallback;
}

// Starting clubs go through the normal purchase, so they need a price the balance covers, such as
// 0. The ownership test makes repeated calls add nothing new.
void PlayerLoader::CheckForUnlockedClubs() {
    if (!Player()) return;
    for (const GolfClubData& club : ClubCodex::Instance().Clubs) {
        if (!club.UnlockedByDefault || !club.UniqueId) continue;
        if (!GetPlayerClubData(*club.UniqueId)) PurchaseClub(club);
    }
}

// Brings stored copies in line with the catalogue. Identifier, level and the owned and equipped
// flags belong to the player and are not taken from it.
void PlayerLoader::UpdateClubData() {
    PlayerData* player = Player();
    if (!player) return;
    const auto& catalogue = ClubCodex::Instance().Clubs;
    for (GolfClubData& owned : player->OwnedClubs) {
        if (!owned.UniqueId) continue;
        // Compares whole identifiers, unlike the substring lookups, so a club takes its values
        // from the entry with exactly its own identifier.
        const auto it =
            std::find_if(catalogue.begin(), catalogue.end(),
                         [&](const GolfClubData& c) { return c.UniqueId == owned.UniqueId; });
        // A club that has left the catalogue keeps its stored values.
        if (it == catalogue.end()) continue;
        owned.Name = it->Name;
        owned.AssetPath = it->AssetPath;
        owned.Power = it->Power;
        owned.Accuracy = it->Accuracy;
        owned.Stages = it->Stages;
        owned.UpgradeData = it->UpgradeData;
        // The player's level stays; a catalogue with fewer steps caps it, so every level
        // keeps a step to take its stats from.
        const int steps = static_cast<int>(owned.UpgradeData.size());
        // Level 5 with 3 steps left becomes 3. An empty step list is passed over, as capping by it
        // would drop the level to 0.
        if (steps > 0 && owned.Level > steps) owned.Level = steps;
    }
}

// Gives the price of the cheapest club not yet owned, or the highest price once all priced clubs
// are owned. With 500 and 900 still to buy the result is 500; with both owned it is 900.
int PlayerLoader::GetDailyRewardCoinAmount() {
    int largest = -1;
    int smallestUnowned = -1;
    for (const GolfClubData& club : ClubCodex::Instance().Clubs) {
        const std::optional<int> price = club.PurchasePrice();
        if (!price) continue;
        largest = std::max(largest, *price);
        // A club without an identifier cannot be looked up and counts as not owned.
        const bool owned = club.UniqueId && GetPlayerClubData(*club.UniqueId);
        if (!owned && (smallestUnowned == -1 || *price < smallestUnowned)) smallestUnowned = *price;
    }
    // A catalogue without a priced club gives no base rather than a negative one.
    return std::max(0, smallestUnowned != -1 ? smallestUnowned : largest);
}

// Unlike a club, a trail is not copied: the flags are set on the object passed in and the profile
// shares it. For a trail from BallTrailCodex, the catalogue therefore sees later equip changes
// too.
void PlayerLoader::PurchaseBallTrail(const std::shared_ptr<BallTrailData>& data) {
    PlayerLoader& self = Instance();
    PlayerData* player = self._player.get();
    if (!player || !data || data->Cost < 0 || player->Coins < data->Cost) return;
    data->Unlocked = true;
    data->Owned = true;
    data->Equipped = data->UnlockedByDefault;
    player->OwnedBallTrails.push_back(data);
    self.AddCoins(-data->Cost);
    self.UpdateStore.Invoke();
}

// Sets or clears the flag on each owned trail in one pass, then saves before listeners are told.
void PlayerLoader::EquipBallTrail(const BallTrailData& data) {
    PlayerData* player = Player();
    if (!player) return;
    for (const auto& trail : player->OwnedBallTrails)
        trail->Equipped = data.UniqueId && IdContains(trail->UniqueId, *data.UniqueId);
    Save();
    Instance().OnBallTrailEquipped.Invoke();
}

std::shared_ptr<BallTrailData> PlayerLoader::GetPlayerBallTrailData(std::string_view ballID) {
    PlayerData* player = Player();
    if (!player) return nullptr;
    for (const auto& trail : player->OwnedBallTrails)
        if (IdContains(trail->UniqueId, ballID)) return trail;
    return nullptr;
}

// Works like GetEquippedClub: loads on demand, and without a marked trail it marks a starting one,
// or else the first in the list.
std::shared_ptr<BallTrailData> PlayerLoader::GetEquippedBallTrail() {
    if (!Player()) Load();
    PlayerData* player = Player();
    if (!player || player->OwnedBallTrails.empty()) return nullptr;
    std::shared_ptr<BallTrailData> fallback;
    for (const auto& trail : player->OwnedBallTrails) {
        if (trail->Equipped) return trail;
        if (trail->UnlockedByDefault) fallback = trail;
    }
    if (!fallback) fallback = player->OwnedBallTrails.front();
    fallback->Equipped = true;
    return fallback;
}

void PlayerLoader::CheckForUnlockedBallTrails() {
    if (!Player()) return;
    for (const auto& trail : BallTrailCodex::Instance().BallTrailList) {
        if (!trail->UnlockedByDefault || !trail->UniqueId) continue;
        // The ownership test keeps the shared object from being added twice.
        if (!GetPlayerBallTrailData(*trail->UniqueId)) PurchaseBallTrail(trail);
    }
}

}  // namespace Gorsefield
