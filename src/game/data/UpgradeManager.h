#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/data/UpgradeCost.h"

namespace Gorsefield {

// Holds the price of every upgrade level (tuning content the scene hands it).
class UpgradeManager : public Engine::Component {
public:
    static UpgradeManager* Instance();

    // The cost of the first row for `stat` at `level`; 0 when the table has no such row.
    int GetUpgradeCost(GameUpgrades stat, int level) const;

    void SetUpgradeCosts(std::vector<UpgradeCost> costs) { _upgradeCosts = std::move(costs); }
    const std::vector<UpgradeCost>& UpgradeCosts() const { return _upgradeCosts; }

private:
    std::vector<UpgradeCost> _upgradeCosts;
};

}  // namespace Gorsefield
