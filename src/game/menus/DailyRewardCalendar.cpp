/*
 * Works out the state of the daily rewards screen from a date, the last claim, the number of
 * claims and the table of monthly rewards. Make puts both dates on one clock, decides whether the
 * month changed or the clock went back, and then sorts the tiles into claimed, claimable and
 * locked. At most one tile comes out claimable, and Claimable finds it by search. DailyTileCoins
 * and DayColour also serve the tiles themselves, so both sides get the same amounts.
 */
#include "game/menus/DailyRewardCalendar.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

namespace {

constexpr Engine::Color kYellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};

// Calendar days compared as numbers, so a later year always counts as later.
int DayKey(const Engine::DateTime& t) {
    // 31 December 2024 gives 20241231 and 1 January 2025 gives 20250101, so a plain integer
    // comparison follows the calendar.
    return t.Year() * 10000 + t.Month() * 100 + t.Day();
}

// The last claim on the clock `now` reads, so both days are counted in one time zone (a claim
// stored in UTC late at night belongs to the next local day). A time without a zone stays as
// it is.
Engine::DateTime InZoneOf(const Engine::DateTime& t, const Engine::DateTime& now) {
    if (t.Kind() == Engine::DateTimeKind::Unspecified ||
        now.Kind() == Engine::DateTimeKind::Unspecified)
        return t;
    // With a local offset of 120 minutes, a claim at 23:30 UTC on the 3rd becomes 01:30 on the
    // 4th.
    const int offset = now.Kind() == Engine::DateTimeKind::Local ? now.OffsetMinutes() : 0;
    const auto moved = Engine::DateTime::FromTicks(
        t.UtcTicks() + offset * Engine::DateTime::TicksPerMinute, now.Kind(), offset);
    return moved.value_or(t);
}

std::string Upper(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return text;
}

}  // namespace

std::optional<int> DailyRewardCalendar::Claimable() const {
    const auto it = std::find(tiles.begin(), tiles.end(), Tile::Claimable);
    if (it == tiles.end()) return std::nullopt;
    return static_cast<int>(it - tiles.begin());
}

int DailyTileCoins(int baseAmount, int amountPercent) {
    // A base of 25 at 150 percent gives 37.5, which pays 37.
    const float coins =
        static_cast<float>(baseAmount) * (static_cast<float>(amountPercent) / 100.0f);
    return std::max(0, static_cast<int>(std::floor(coins)));
}

Engine::Color DaysLeftColour(int daysLeft) {
    if (daysLeft < 5) return {1.0f, 0.0f, 0.0f, 1.0f};
    if (daysLeft < 10) return {1.0f, 235.0f / 510.0f, 4.0f / 510.0f, 1.0f};
    if (daysLeft < 15) return kYellow;
    return {0.0f, 1.0f, 0.0f, 1.0f};
}

Engine::Color DayColour(int day, bool isLastDay, int bonusDay) {
    // The test for a positive bonusDay comes first because a remainder by zero is undefined.
    const bool bonus = bonusDay > 0 && day % bonusDay == 0;
    return bonus || isLastDay ? kYellow : Engine::Color::White();
}

DailyRewardCalendar DailyRewardCalendar::Make(const Engine::DateTime& now,
                                              const Engine::DateTime& claimed, int collected,
                                              const std::vector<MonthlyRewardData>& months,
                                              int baseAmount) {
    const Engine::DateTime lastClaim = InZoneOf(claimed, now);
    DailyRewardCalendar c;
    c.year = now.Year();
    c.month = now.Month();
    c.clockBehind = DayKey(now) < DayKey(lastClaim);
    const bool sameMonth = lastClaim.Year() == now.Year() && lastClaim.Month() == now.Month();
    c.collected = std::max(0, collected);
    // With 12 claims in January, the first look in February gives collected 0 and countReset true;
    // a count already at 0 needs no reset.
    if (!sameMonth && !c.clockBehind) {
        c.countReset = c.collected != 0;
        c.collected = 0;
    }
    c.daysLeft = Engine::DateTime::DaysInMonth(c.year, c.month) - now.Day();
    c.daysLeftColour = DaysLeftColour(c.daysLeft);

    const std::size_t index = static_cast<std::size_t>(c.month - 1);
    // A month that is not in the table returns without tiles, so nothing is claimable.
    if (index >= months.size()) return c;
    const MonthlyRewardData& entry = months[index];
    c.monthTerm = Upper(entry.Name.value_or("")) + Tallowmere::TallowmereConstants::MONTH_SUFFIX;
    // One claim a calendar day, and only on a day after the last claim's.
    const bool dayOpen = !c.clockBehind && DayKey(now) != DayKey(lastClaim);
    // Tiles follow the number of claims, not the date: with 3 claims, the last on an earlier day,
    // the 10th of the month opens index 3, the fourth tile.
    for (std::size_t i = 0; i < entry.Treasures.size(); ++i) {
        const int day = static_cast<int>(i);
        c.coins.push_back(DailyTileCoins(baseAmount, entry.Treasures[i].Amount));
        if (day < c.collected) {
            c.tiles.push_back(Tile::Claimed);
        } else if (day == c.collected && dayOpen) {
            c.tiles.push_back(Tile::Claimable);
        } else {
            c.tiles.push_back(Tile::Locked);
        }
    }
    return c;
}

}  // namespace Gorsefield
