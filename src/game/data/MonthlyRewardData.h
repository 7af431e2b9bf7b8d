#pragma once

#include <optional>
#include <string>
#include <vector>

namespace Gorsefield {

// One day of the daily-reward calendar. Amount is a percentage of the base daily coin amount;
// the other fields are authored but unused by the game.
struct TreasureData {
    int Probability = 0;
    int Amount = 0;
    int DrawRound = 0;
    std::optional<std::string> TreasureId;

    template <class V>
    void Fields(V& v) {
        v.Element("Probability", Probability);
        v.Element("Amount", Amount);
        v.Element("DrawRound", DrawRound);
        v.Element("TreasureId", TreasureId);
    }
    bool operator==(const TreasureData&) const = default;
};

// One month of the calendar, one treasure per day, day 1 first.
struct MonthlyRewardData {
    std::optional<std::string> Name;
    int Month = 0;
    std::vector<TreasureData> Treasures;

    template <class V>
    void Fields(V& v) {
        v.Element("Name", Name);
        v.Element("Month", Month);
        v.List("Days", "Treasure", Treasures);
    }
    bool operator==(const MonthlyRewardData&) const = default;
};

}  // namespace Gorsefield
