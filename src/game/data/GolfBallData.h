/*
 * Plain record of one ball's statistics that hands its fields to a visitor under their stored
 * names.
 */
#pragma once

#include <optional>
#include <string>

namespace Gorsefield {

// Ball statistics; not read from any catalogue (the round controller holds one).
struct GolfBallData {
    // Optional, so a text that was not given stays distinct from an empty one.
    std::optional<std::string> ReferenceId;
    std::optional<std::string> UniqueId;
    std::optional<std::string> Name;
    std::optional<std::string> AssetPath;
    int Level = 0;
    int MaxLevel = 0;
    int Endurance = 0;
    int Flight = 0;
    int Aerodynamics = 0;
    int UnlockCost = 0;
    int PurchaseCost = 0;
    bool Unlocked = false;
    bool Owned = false;

    // The visitor gets references to the members, so it can fill them as well as read them. A new
    // member must be added here by hand, whereas the defaulted comparison below includes it by
    // itself.
    template <class V>
    void Fields(V& v) {
        v.Attribute("ReferenceId", ReferenceId);
        v.Attribute("UniqueId", UniqueId);
        v.Element("Name", Name);
        v.Element("AssetPath", AssetPath);
        v.Element("Level", Level);
        v.Element("MaxLevel", MaxLevel);
        v.Element("Endurance", Endurance);
        v.Element("Flight", Flight);
        v.Element("Aerodynamics", Aerodynamics);
        v.Element("UnlockCost", UnlockCost);
        v.Element("PurchaseCost", PurchaseCost);
        v.Element("Unlocked", Unlocked);
        v.Element("Owned", Owned);
    }
    bool operator==(const GolfBallData&) const = default;
};

}  // namespace Gorsefield
