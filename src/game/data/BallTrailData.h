#pragma once

#include <optional>
#include <string>

#include "game/data/BallTrailType.h"

namespace Gorsefield {

// A ball trail. Catalogue and profile lists hold these by shared pointer: buying a trail puts
// the catalogue's own record into the profile, so the shop sees it owned on that very record.
struct BallTrailData {
    std::optional<std::string> ReferenceId;
    std::optional<std::string> UniqueId;
    int Cost = 0;
    std::optional<std::string> ParticleEffectName;
    std::optional<std::string> Name;
    BallTrailType Type = BallTrailType::heart;
    bool Equipped = false;
    bool UnlockedByDefault = false;
    bool Unlocked = false;
    bool Owned = false;

    template <class V>
    void Fields(V& v) {
        v.Attribute("ReferenceId", ReferenceId);
        v.Attribute("UniqueId", UniqueId);
        v.Attribute("Cost", Cost);
        v.Element("ParticleSystemPrefabName", ParticleEffectName);
        v.Element("Name", Name);
        v.Element("Type", Type);
        v.Element("Equipped", Equipped);
        v.Element("UnlockedByDefault", UnlockedByDefault);
        v.Element("Unlocked", Unlocked);
        v.Element("Owned", Owned);
    }
    bool operator==(const BallTrailData&) const = default;
};

}  // namespace Gorsefield
