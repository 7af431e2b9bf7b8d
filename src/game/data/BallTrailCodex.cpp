/*
 * Edits, orders and checks the list of trail records. The list holds shared pointers, so a record
 * fetched from it stays valid while the list is sorted or shortened, and changes made through one
 * holder show in the others.
 */
#include "game/data/BallTrailCodex.h"

#include <algorithm>

#include "game/data/CatalogueRules.h"
#include "game/data/Guid.h"

namespace Gorsefield {

std::shared_ptr<BallTrailData> BallTrailCodex::AddBallTrail() {
    auto trail = std::make_shared<BallTrailData>();
    trail->ReferenceId = NewGuid();
    trail->UniqueId = trail->ReferenceId;
    trail->Name = "New Ball Trail";
    BallTrailList.push_back(trail);
    return trail;
}

// Matches by address, not by value, so passing a copy removes nothing. Other holders of the
// pointer keep the record alive.
void BallTrailCodex::RemoveBallTrail(const BallTrailData& trail) {
    const auto it = std::find_if(BallTrailList.begin(), BallTrailList.end(),
                                 [&](const auto& t) { return t.get() == &trail; });
    if (it != BallTrailList.end()) BallTrailList.erase(it);
}

// A missing name compares as empty text, which puts it first among trails of equal cost.
bool BallTrailCodex::SortFlags(const std::shared_ptr<BallTrailData>& a,
                               const std::shared_ptr<BallTrailData>& b) {
    if (a->Cost != b->Cost) return a->Cost < b->Cost;
    return a->Name.value_or("") < b->Name.value_or("");
}

void BallTrailCodex::OrderBallTrails() {
    std::stable_sort(BallTrailList.begin(), BallTrailList.end(), &SortFlags);
}

// Stops at the first broken rule and returns its message. A trail straight from AddBallTrail fails
// here until it is given a particle effect.
std::string BallTrailCodex::Validate() const {
    if (BallTrailList.empty())
        return "the catalogue lists no trails (wrapper <BallTrails>, items <BallTrail>)";
    std::vector<const std::optional<std::string>*> ids;
    bool freeStarter = false;
    for (std::size_t i = 0; i < BallTrailList.size(); ++i) {
        const BallTrailData& trail = *BallTrailList[i];
        const std::string who = Describe("trail", i, trail.Name);
        ids.push_back(&trail.UniqueId);
        if (trail.Cost < 0) return who + " has a negative Cost";
        if (!trail.ParticleEffectName || trail.ParticleEffectName->empty())
            return who + " names no particle effect (ParticleSystemPrefabName)";
        // Both conditions must hold on the same trail; a free but locked one does not count.
        if (trail.UnlockedByDefault && trail.Cost == 0) freeStarter = true;
    }
    if (!freeStarter) return "no free starting trail (UnlockedByDefault with Cost 0)";
    return CheckIdentifiers(ids, "trail");
}

}  // namespace Gorsefield
