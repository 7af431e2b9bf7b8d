#pragma once

#include "game/data/GameUpgrades.h"

namespace Gorsefield {

// The player's level (0 to 5) of one game upgrade.
struct Upgrade {
    GameUpgrades UpgradeKey = GameUpgrades::numSlams;
    int Level = 0;

    template <class V>
    void Fields(V& v) {
        v.Element("UpgradeKey", UpgradeKey);
        v.Element("Level", Level);
    }
    bool operator==(const Upgrade&) const = default;
};

}  // namespace Gorsefield
