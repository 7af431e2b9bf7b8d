/*
 * Copies clubs and reads their upgrade steps, giving an empty result when a club has none.
 */
#include "game/data/GolfClubData.h"

#include <algorithm>

namespace Gorsefield {

// A member not listed here keeps its default in the copy.
GolfClubData GolfClubData::CopyOf(const GolfClubData& other) {
    GolfClubData copy;
    copy.UniqueId = other.UniqueId;
    copy.ReferenceId = other.ReferenceId;
    copy.Name = other.Name;
    copy.AssetPath = other.AssetPath;
    copy.Level = other.Level;
    copy.Power = other.Power;
    copy.Accuracy = other.Accuracy;
    copy.Stages = other.Stages;
    copy.UpgradeData = other.UpgradeData;
    copy.Equipped = other.Equipped;
    return copy;
}

const UpgradeData* GolfClubData::StepForLevel(int level) const {
    if (UpgradeData.empty()) return nullptr;
    const auto last = static_cast<int>(UpgradeData.size()) - 1;
    // Levels count from 1 and are clamped: with three steps, levels 0 and 1 give the first, 9 the
    // third.
    return &UpgradeData[static_cast<std::size_t>(std::clamp(level - 1, 0, last))];
}

// The first step's cost doubles as the purchase price.
std::optional<int> GolfClubData::PurchasePrice() const {
    if (UpgradeData.empty()) return std::nullopt;
    return UpgradeData.front().UpgradeCost;
}

}  // namespace Gorsefield
