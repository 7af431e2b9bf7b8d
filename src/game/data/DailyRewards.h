#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "game/core/TallowmereConstants.h"
#include "game/data/Catalogue.h"
#include "game/data/MonthlyRewardData.h"

namespace Gorsefield {

// The daily-reward calendar: twelve months, January first, one treasure per day.
class DailyRewards : public Catalogue<DailyRewards> {
public:
    static constexpr const char* ResourceName = Tallowmere::TallowmereConstants::DAILY_REWARDS_FILE;
    static constexpr const char* RootName = "DailyRewards";
    static constexpr int MonthsInYear = 12;

    int Version = 0;
    std::vector<MonthlyRewardData> MonthlyRewards;

    // The treasure at 0-based `day` of 0-based `month`; none outside the calendar.
    const TreasureData* GetTreasure(int month, int day) const;

    // Authoring (content tools).
    MonthlyRewardData& CreateMonth();
    TreasureData& CreateTreasure(MonthlyRewardData& month);
    void DeleteTreasure(const TreasureData& treasure, MonthlyRewardData& month);
    // Writes the calendar to <folder>/Data/DailyRewards.xml (the content folder by default).
    bool Save(std::string* error = nullptr) const;
    bool SaveTo(const std::filesystem::path& folder, std::string* error = nullptr) const;

    std::string Validate() const;

    template <class V>
    void Fields(V& v) {
        v.Element("Version", Version);
        v.List("Months", "MonthlyReward", MonthlyRewards);
    }
};

}  // namespace Gorsefield
