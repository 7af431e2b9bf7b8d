/*
 * Looks up, edits, saves and checks a calendar of treasures, held as a list of months that each
 * hold a list of days. Position is what identifies an entry: months and days both count from 0 in
 * lookups. Saving does not run Validate, so a caller that wants the rules enforced has to call it
 * first.
 */
#include "game/data/DailyRewards.h"

#include <algorithm>
#include <array>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/DateTime.h"
#include "engine/platform/Paths.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

// Indexed by the same zero-based month number that CreateMonth assigns.
constexpr std::array<const char*, 12> MonthNames{"January",   "February", "March",    "April",
                                                 "May",       "June",     "July",     "August",
                                                 "September", "October",  "November", "December"};

}  // namespace

// GetTreasure(0, 30) is 31 January. A position outside the lists gives null, as does day 28 when
// February holds only 28 entries. The pointer goes into the stored list, so adding or deleting
// entries can invalidate it.
const TreasureData* DailyRewards::GetTreasure(int month, int day) const {
    if (month < 0 || day < 0 || month >= static_cast<int>(MonthlyRewards.size())) return nullptr;
    const auto& days = MonthlyRewards[static_cast<std::size_t>(month)].Treasures;
    if (day >= static_cast<int>(days.size())) return nullptr;
    return &days[static_cast<std::size_t>(day)];
}

MonthlyRewardData& DailyRewards::CreateMonth() {
    MonthlyRewardData month;
    // Taken before the push, so the number equals the month's position, as Validate requires. Past
    // twelve months the name is left empty.
    month.Month = static_cast<int>(MonthlyRewards.size());
    month.Name = month.Month < 12 ? MonthNames[static_cast<std::size_t>(month.Month)] : "";
    MonthlyRewards.push_back(std::move(month));
    return MonthlyRewards.back();
}

TreasureData& DailyRewards::CreateTreasure(MonthlyRewardData& month) {
    month.Treasures.emplace_back();
    return month.Treasures.back();
}

// The treasure must be an element of this very month, since the match is by address. Later days
// move one place forward.
void DailyRewards::DeleteTreasure(const TreasureData& treasure, MonthlyRewardData& month) {
    const auto it = std::find_if(month.Treasures.begin(), month.Treasures.end(),
                                 [&](const TreasureData& t) { return &t == &treasure; });
    if (it != month.Treasures.end()) month.Treasures.erase(it);
}

bool DailyRewards::Save(std::string* error) const {
    return SaveTo(Engine::Paths::ContentPath(), error);
}

bool DailyRewards::SaveTo(const std::filesystem::path& folder, std::string* error) const {
    // The text is built completely before the file is touched, so a failed conversion leaves the
    // existing file as it was.
    auto text = ToXml(error);
    if (!text) return false;
    return Engine::AtomicFile::Write(
        folder / (std::string(ResourceName) + TallowmereConstants::XML_EXTENSION), *text, error);
}

std::string DailyRewards::Validate() const {
    // Checked first because the loop below indexes all twelve positions.
    if (static_cast<int>(MonthlyRewards.size()) != MonthsInYear)
        return "the calendar has " + std::to_string(MonthlyRewards.size()) +
               " months instead of twelve (wrapper <Months>, items <MonthlyReward>)";
    for (int m = 0; m < MonthsInYear; ++m) {
        const MonthlyRewardData& month = MonthlyRewards[static_cast<std::size_t>(m)];
        const std::string who = "month " + std::to_string(m);
        if (month.Month != m)
            return who + " has Month " + std::to_string(month.Month) +
                   " (months go in order, January = 0 first)";
        // The day-count message further down dereferences Name, so a missing one has to be caught
        // here.
        if (!month.Name || month.Name->empty()) return who + " has no Name";
        // One treasure per calendar day; February may or may not carry a leap day.
        const int fewest = Engine::DateTime::DaysInMonth(2001, m + 1);
        // 2001 is a common year and 2000 a leap year, so February accepts 28 or 29 entries. For
        // January both limits are 31 and the message gives a single number.
        const int most = Engine::DateTime::DaysInMonth(2000, m + 1);
        const int count = static_cast<int>(month.Treasures.size());
        if (count < fewest || count > most)
            return who + " (" + *month.Name + ") has " + std::to_string(count) +
                   " days instead of " + std::to_string(fewest) +
                   (fewest == most ? "" : " or " + std::to_string(most));
        for (std::size_t d = 0; d < month.Treasures.size(); ++d) {
            // An Amount of 0 is accepted. The message counts days from 1, although it counts
            // months from 0.
            if (month.Treasures[d].Amount < 0)
                return who + " day " + std::to_string(d + 1) + " has a negative Amount";
        }
    }
    return {};
}

}  // namespace Gorsefield
