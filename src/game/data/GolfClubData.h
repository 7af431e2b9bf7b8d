#pragma once

#include <optional>
#include <string>
#include <vector>

#include "game/data/UpgradeData.h"

namespace Gorsefield {

// A golf club: a catalogue entry, or the player's own copy of one (then Level is the player's
// level and Owned/Unlocked/Equipped their state).
struct GolfClubData {
    std::optional<std::string> ReferenceId;
    std::optional<std::string> UniqueId;
    std::optional<std::string> Name;
    std::optional<std::string> AssetPath;
    int Level = 0;
    int MaxLevel = 0;
    int Power = 0;
    int Accuracy = 0;
    int Stages = 0;
    std::vector<Gorsefield::UpgradeData> UpgradeData;
    bool Equipped = false;
    bool UnlockedByDefault = false;
    bool Unlocked = false;
    bool Owned = false;

    // The copy a purchase, a refresh and the club in play are made from: identity, picture,
    // level, stats, steps and the equipped flag. MaxLevel and the three ownership flags stay
    // at their defaults.
    static GolfClubData CopyOf(const GolfClubData& other);

    // The step whose stats a club at `level` uses: entry level-1, kept inside the list.
    // None for a club without steps.
    const Gorsefield::UpgradeData* StepForLevel(int level) const;
    // Purchase price (entry 0's cost); none without steps.
    std::optional<int> PurchasePrice() const;

    template <class V>
    void Fields(V& v) {
        v.Attribute("ReferenceId", ReferenceId);
        v.Attribute("UniqueId", UniqueId);
        v.Attribute("Name", Name);
        v.Element("AssetPath", AssetPath);
        v.Element("Level", Level);
        v.Element("MaxLevel", MaxLevel);
        v.Element("Power", Power);
        v.Element("Accuracy", Accuracy);
        v.Element("Stages", Stages);
        v.List("UpgradeData", "UpgradeData", UpgradeData);
        v.Element("Equipped", Equipped);
        v.Element("UnlockedByDefault", UnlockedByDefault);
        v.Element("Unlocked", Unlocked);
        v.Element("Owned", Owned);
    }
    bool operator==(const GolfClubData&) const = default;
};

}  // namespace Gorsefield
