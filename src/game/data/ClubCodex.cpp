/*
 * Edits, orders and checks the list of clubs. Clubs are stored by value, so adding, removing or
 * sorting can move them in memory, and references obtained earlier must not be used afterwards.
 */
#include "game/data/ClubCodex.h"

#include <algorithm>

#include "game/data/CatalogueRules.h"
#include "game/data/Guid.h"

namespace Gorsefield {

// The returned reference lasts only until the list next changes.
GolfClubData& ClubCodex::AddClub() {
    GolfClubData club;
    club.ReferenceId = NewGuid();
    club.UniqueId = club.ReferenceId;
    club.Name = "New Club";
    club.Level = 0;
    club.MaxLevel = 5;
    club.Power = 100;
    club.Accuracy = 1;
    club.Stages = 1;
    Clubs.push_back(std::move(club));
    return Clubs.back();
}

// Compares addresses, so the argument must be an element of Clubs itself; a copy matches nothing.
// After the erase the argument no longer refers to the removed club.
void ClubCodex::RemoveClub(const GolfClubData& club) {
    const auto it = std::find_if(Clubs.begin(), Clubs.end(),
                                 [&](const GolfClubData& c) { return &c == &club; });
    if (it != Clubs.end()) Clubs.erase(it);
}

void ClubCodex::OrderClubs() {
    std::stable_sort(Clubs.begin(), Clubs.end(), [](const GolfClubData& a, const GolfClubData& b) {
        // A club with power 100 and 2 stages goes after one with power 100 and 1 stage, and before
        // any with power 120. A missing name sorts as empty.
        if (a.Power != b.Power) return a.Power < b.Power;
        if (a.Stages != b.Stages) return a.Stages < b.Stages;
        return a.Name.value_or("") < b.Name.value_or("");
    });
}

std::string ClubCodex::Validate() const {
    constexpr int maxStages = Tallowmere::TallowmereConstants::POWER_METER_MAX_STAGES;
    if (Clubs.empty())
        return "the catalogue lists no clubs (wrapper <GlofClubs>, items <GolfClub>)";
    std::vector<const std::optional<std::string>*> ids;
    bool freeStarter = false;
    for (std::size_t i = 0; i < Clubs.size(); ++i) {
        const GolfClubData& club = Clubs[i];
        const std::string who = Describe("club", i, club.Name);
        ids.push_back(&club.UniqueId);
        if (club.UpgradeData.empty()) return who + " has no level steps (UpgradeData)";
        // Every step is checked, not just the first, and steps are numbered from 0 in messages.
        for (std::size_t s = 0; s < club.UpgradeData.size(); ++s) {
            const UpgradeData& step = club.UpgradeData[s];
            const std::string where = who + " step " + std::to_string(s);
            if (step.UpgradeCost < 0) return where + " has a negative UpgradeCost";
            if (step.Power <= 0) return where + " needs a positive Power";
            if (step.Stages < 1 || step.Stages > maxStages)
                return where + " needs Stages from 1 to " + std::to_string(maxStages);
        }
        // What counts is the cost of the first step, and the emptiness check above guarantees
        // there is one.
        if (club.UnlockedByDefault && club.UpgradeData.front().UpgradeCost == 0) freeStarter = true;
    }
    if (!freeStarter)
        return "no free starting club (UnlockedByDefault with a first step costing 0)";
    // Runs last, so a bad identifier is reported only once all the other rules hold.
    return CheckIdentifiers(ids, "club");
}

}  // namespace Gorsefield
