#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/TrophyStat.h"

namespace Gorsefield {

// One tier of a trophy. Target counts on top of the targets of the tiers before it.
struct TrophyTier {
    TrophyLevels Level = TrophyLevels::Bronze;
    std::optional<std::string> Name;
    int Target = 0;
    int Reward = 0;

    template <class V>
    void Fields(V& v) {
        v.Attribute("Level", Level);
        v.Element("Name", Name);
        v.Element("Target", Target);
        v.Element("Reward", Reward);
    }
    bool operator==(const TrophyTier&) const = default;
};

// A trophy: one statistic and its four tiers, Bronze first.
struct TrophyData {
    std::optional<std::string> StoredName;
    std::optional<std::string> Description;
    TrophyStat Stat = TrophyStat::BallsHit;
    std::vector<TrophyTier> Tiers;

    template <class V>
    void Fields(V& v) {
        v.Attribute("StoredName", StoredName);
        v.Element("Description", Description);
        v.Element("Stat", Stat);
        v.List("Tiers", "TrophyTier", Tiers);
    }
    bool operator==(const TrophyData&) const = default;
};

}  // namespace Gorsefield
