#pragma once

#include <optional>
#include <string>

namespace Gorsefield {

// One level step of a club. Steps are used by position: entry 0 is the purchase price and the
// stats at level 1, entry L the price of the upgrade to level L+1.
struct UpgradeData {
    int Level = 0;
    std::optional<std::string> AssetPath;
    int Power = 0;
    int Accuracy = 0;
    int Stages = 0;
    int UpgradeCost = 0;

    template <class V>
    void Fields(V& v) {
        v.Attribute("Level", Level);
        v.Element("AssetPath", AssetPath);
        v.Element("Power", Power);
        v.Element("Accuracy", Accuracy);
        v.Element("Stages", Stages);
        v.Element("UpgradeCost", UpgradeCost);
    }
    bool operator==(const UpgradeData&) const = default;
};

}  // namespace Gorsefield
