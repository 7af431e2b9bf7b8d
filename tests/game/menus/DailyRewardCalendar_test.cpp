#include "game/menus/DailyRewardCalendar.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace Gorsefield {
namespace {

using Tile = DailyRewardCalendar::Tile;

Engine::DateTime Local(int year, int month, int day, int hour = 12) {
    return *Engine::DateTime::Create(year, month, day, hour, 0, 0, 0, Engine::DateTimeKind::Local,
                                     60);
}

// Twelve months, each day paying `amount` percent; March has 31 days.
std::vector<MonthlyRewardData> Months(int amount = 100) {
    static const char* names[] = {"January",   "February", "March",    "April",
                                  "May",       "June",     "July",     "August",
                                  "September", "October",  "November", "December"};
    std::vector<MonthlyRewardData> months;
    for (int m = 0; m < 12; ++m) {
        MonthlyRewardData month;
        month.Name = names[m];
        month.Month = m;
        month.Treasures.resize(
            static_cast<std::size_t>(Engine::DateTime::DaysInMonth(2001, m + 1)));
        for (TreasureData& t : month.Treasures)
            t.Amount = amount;
        months.push_back(month);
    }
    return months;
}

TEST(DailyRewardCalendarTest, OneTileADayInOrderWithinTheSameMonthOfTheSameYear) {
    struct Case {
        const char* what;
        Engine::DateTime last;
        int collected;
        Engine::DateTime now;
        std::optional<int> claimable;  // 0-based
        int shownCollected;
        bool countReset;
    };
    const Case cases[] = {
        {"first opening ever", {}, 0, Local(2026, 3, 10), 0, 0, false},
        {"already claimed today", Local(2026, 3, 10, 8), 0, Local(2026, 3, 10, 23), std::nullopt, 0,
         false},
        {"three claimed, the last today", Local(2026, 3, 10, 8), 3, Local(2026, 3, 10, 9),
         std::nullopt, 3, false},
        {"three claimed, the last yesterday", Local(2026, 3, 9, 23), 3, Local(2026, 3, 10, 0), 3, 3,
         false},
        {"a new month", Local(2026, 2, 28), 20, Local(2026, 3, 1), 0, 0, true},
        {"the same month a year later", Local(2025, 3, 31), 20, Local(2026, 3, 1), 0, 0, true},
        {"the clock set back before the last claim", Local(2026, 3, 10), 4, Local(2026, 3, 5),
         std::nullopt, 4, false},
        {"set back into the month before", Local(2026, 3, 2), 2, Local(2026, 2, 27), std::nullopt,
         2, false},
        {"claimed late last night in UTC, which is today here",
         *Engine::DateTime::Create(2026, 3, 9, 23, 30, 0, 0, Engine::DateTimeKind::Utc), 1,
         Local(2026, 3, 10, 0), std::nullopt, 1, false},
        {"the whole month claimed", Local(2026, 3, 30), 31, Local(2026, 3, 31), std::nullopt, 31,
         false},
    };
    const auto months = Months();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const DailyRewardCalendar cal =
            DailyRewardCalendar::Make(c.now, c.last, c.collected, months, 200);
        EXPECT_EQ(cal.Claimable(), c.claimable);
        EXPECT_EQ(cal.collected, c.shownCollected);
        EXPECT_EQ(cal.countReset, c.countReset);
        ASSERT_EQ(cal.tiles.size(),
                  months[static_cast<std::size_t>(c.now.Month() - 1)].Treasures.size());
        for (int i = 0; i < static_cast<int>(cal.tiles.size()); ++i) {
            const Tile expected = i < cal.collected                  ? Tile::Claimed
                                  : c.claimable && i == *c.claimable ? Tile::Claimable
                                                                     : Tile::Locked;
            EXPECT_EQ(cal.tiles[static_cast<std::size_t>(i)], expected) << "tile " << i;
        }
    }
}

TEST(DailyRewardCalendarTest, TileCoinsAreTheFlooredShareOfTheBaseAndNeverNegative) {
    struct Case {
        int base, amount, coins;
    };
    for (const Case c : {Case{200, 150, 300}, Case{200, 33, 66}, Case{333, 10, 33}, Case{0, 150, 0},
                         Case{200, -50, 0}, Case{-1, 100, 0}})
        EXPECT_EQ(DailyTileCoins(c.base, c.amount), c.coins) << c.base << " x " << c.amount;
}

TEST(DailyRewardCalendarTest, AnEmptyCatalogueGivesNoTilesAndNoReward) {
    const DailyRewardCalendar cal = DailyRewardCalendar::Make(Local(2026, 3, 10), {}, 0, {}, 200);
    EXPECT_TRUE(cal.tiles.empty());
    EXPECT_TRUE(cal.coins.empty());
    EXPECT_FALSE(cal.Claimable());
    EXPECT_EQ(cal.daysLeft, 21);
}

TEST(DailyRewardCalendarTest, TheMonthsNameAndTheDaysLeftColouredByUrgency) {
    const Engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Engine::Color orange{1.0f, 235.0f / 510.0f, 4.0f / 510.0f, 1.0f};
    const Engine::Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    const Engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    struct Case {
        Engine::DateTime now;
        int daysLeft;
        Engine::Color colour;
        const char* term;
    };
    const auto months = Months();
    for (const Case& c : {Case{Local(2026, 3, 27), 4, red, "MARCH_MONTH"},
                          Case{Local(2026, 3, 26), 5, orange, "MARCH_MONTH"},
                          Case{Local(2026, 3, 22), 9, orange, "MARCH_MONTH"},
                          Case{Local(2026, 3, 20), 11, yellow, "MARCH_MONTH"},
                          Case{Local(2026, 3, 1), 30, green, "MARCH_MONTH"},
                          Case{Local(2026, 3, 31), 0, red, "MARCH_MONTH"},
                          Case{Local(2028, 2, 14), 15, green, "FEBRUARY_MONTH"}}) {
        const DailyRewardCalendar cal = DailyRewardCalendar::Make(c.now, {}, 0, months, 100);
        EXPECT_EQ(cal.daysLeft, c.daysLeft) << c.now.ToXmlString();
        EXPECT_EQ(cal.daysLeftColour, c.colour) << c.now.ToXmlString();
        EXPECT_EQ(cal.monthTerm, c.term);
    }
}

TEST(DailyRewardCalendarTest, EveryFifthDayAndTheLastAreHighlighted) {
    const Engine::Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    for (int day = 1; day <= 31; ++day)
        EXPECT_EQ(DayColour(day, day == 31, 5),
                  day % 5 == 0 || day == 31 ? yellow : Engine::Color::White())
            << day;
    EXPECT_EQ(DayColour(31, false, 5), Engine::Color::White());
}

}  // namespace
}  // namespace Gorsefield
