#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/math/Color.h"
#include "engine/platform/DateTime.h"
#include "game/data/MonthlyRewardData.h"

namespace Gorsefield {

// What the daily rewards screen shows for one moment: the month's tiles, which one may be
// claimed, and how many days the month has left. Worked out from the profile's last claim
// and count, so the screen and the claim agree on one rule.
struct DailyRewardCalendar {
    enum class Tile { Claimed, Claimable, Locked };

    int year = 0;
    int month = 0;  // 1..12
    std::string monthTerm;
    // Claims that count this month: the profile's, or 0 once the month (and year) changed.
    int collected = 0;
    // The profile's count has to be cleared: a new month began since the last claim.
    bool countReset = false;
    // The clock stands before the last claim (set back): no day opens, nothing is reset.
    bool clockBehind = false;
    int daysLeft = 0;
    Engine::Color daysLeftColour;
    std::vector<Tile> tiles;
    std::vector<int> coins;

    // 0-based index of the claimable tile, if any.
    std::optional<int> Claimable() const;

    // `lastClaim` is read in the zone of `now`, so both days are counted on one clock.
    static DailyRewardCalendar Make(const Engine::DateTime& now, const Engine::DateTime& lastClaim,
                                    int collected, const std::vector<MonthlyRewardData>& months,
                                    int baseAmount);
};

// floor(base x amount / 100) in single precision, as the tiles have always paid; never below 0.
int DailyTileCoins(int baseAmount, int amountPercent);
// Red below 5 days, orange below 10, yellow below 15, green from 15.
Engine::Color DaysLeftColour(int daysLeft);
// The day colour of a tile: yellow on every `bonusDay`-th day and on the last one, else white.
Engine::Color DayColour(int day, bool isLastDay, int bonusDay);

}  // namespace Gorsefield
