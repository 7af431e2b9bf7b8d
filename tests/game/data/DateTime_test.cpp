/*
 * Checks DateTime values through their text form, their tick count and their calendar parts. Tests
 * typically parse a string, act on the value and compare ToXmlString or Ticks with an expected
 * result, so a fault in the parser or the formatter shows up in many of them at once. A value
 * holds the ticks of its own clock reading together with a kind and an offset in minutes. The
 * tests are independent of each other and need no fixture.
 */
#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <optional>

namespace Engine {
namespace {

// The suffix decides the kind: none gives Unspecified, Z gives Utc and a numeric offset gives
// Local, even when that offset is +00:00. The canonical text keeps this distinction and drops
// trailing zeros of the fraction, so .1230000 comes back as .123.
TEST(DateTimeParse, AcceptsEveryFormStoredProfilesUse) {
    struct Case {
        const char* text;
        DateTimeKind kind;
        int offset;
        std::int64_t fraction;  // ticks within the second
        const char* canonical;
    };
    const Case cases[] = {
        {"2024-03-05T07:08:09", DateTimeKind::Unspecified, 0, 0, "2024-03-05T07:08:09"},
        {"2024-03-05T07:08:09Z", DateTimeKind::Utc, 0, 0, "2024-03-05T07:08:09Z"},
        {"2024-03-05T07:08:09+01:00", DateTimeKind::Local, 60, 0, "2024-03-05T07:08:09+01:00"},
        {"2024-03-05T07:08:09-05:30", DateTimeKind::Local, -330, 0, "2024-03-05T07:08:09-05:30"},
        {"2024-03-05T07:08:09+00:00", DateTimeKind::Local, 0, 0, "2024-03-05T07:08:09+00:00"},
        {"2024-03-05T07:08:09.5", DateTimeKind::Unspecified, 0, 5'000'000, "2024-03-05T07:08:09.5"},
        {"2024-03-05T07:08:09.1234567Z", DateTimeKind::Utc, 0, 1'234'567,
         "2024-03-05T07:08:09.1234567Z"},
        {"2024-03-05T07:08:09.1230000+14:00", DateTimeKind::Local, 840, 1'230'000,
         "2024-03-05T07:08:09.123+14:00"},
        {"2024-03-05T07:08:09.0000001", DateTimeKind::Unspecified, 0, 1,
         "2024-03-05T07:08:09.0000001"},
        // Beyond 100 ns the eighth digit rounds.
        {"2024-03-05T07:08:09.12345675Z", DateTimeKind::Utc, 0, 1'234'568,
         "2024-03-05T07:08:09.1234568Z"},
        {"  2024-03-05T07:08:09Z\n", DateTimeKind::Utc, 0, 0, "2024-03-05T07:08:09Z"},
        {"2024-03-05", DateTimeKind::Unspecified, 0, 0, "2024-03-05T00:00:00"},
        {"0001-01-01T00:00:00", DateTimeKind::Unspecified, 0, 0, "0001-01-01T00:00:00"},
        {"9999-12-31T23:59:59.9999999", DateTimeKind::Unspecified, 0, 9'999'999,
         "9999-12-31T23:59:59.9999999"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const auto value = DateTime::Parse(c.text);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->Kind(), c.kind);
        EXPECT_EQ(value->OffsetMinutes(), c.offset);
        // A tick is 100 ns, so half a second is 5,000,000 ticks and seven decimals are the finest
        // step that can be stored.
        EXPECT_EQ(value->Ticks() % DateTime::TicksPerSecond, c.fraction);
        EXPECT_EQ(value->ToXmlString(), c.canonical);
        // Writing and parsing again must give the same value, kind and offset included, or a
        // profile would change each time it is saved.
        EXPECT_EQ(DateTime::Parse(value->ToXmlString()), value);
    }
}

TEST(DateTimeParse, RejectsWhatIsNotAValidDateTime) {
    // Several entries sit just past a limit. 2023 has no 29 February, +14:00 is accepted above but
    // +15:00 is not, and hour 24 is allowed only with zero minutes and seconds. Hour 24 on the
    // last day of 9999 would need the year 10000.
    for (const char* text :
         {"", "2024-13-01T00:00:00", "2023-02-29T00:00:00", "2024-02-30T00:00:00",
          "2024-3-5T07:08:09", "2024-03-05T25:00:00", "2024-03-05T07:60:00", "2024-03-05T07:08:60",
          "2024-03-05T07:08:09.", "2024-03-05T07:08:09+15:00", "2024-03-05T07:08:09+01:60",
          "2024-03-05T07:08:09+0100", "2024-03-05T07:08:09Z junk", "2024-03-05 07:08:09",
          "0000-12-31T00:00:00", "9999-12-31T24:00:00", "2024-03-05T24:00:01", "yesterday"}) {
        EXPECT_FALSE(DateTime::Parse(text).has_value()) << text;
    }
}

TEST(DateTimeParse, TwentyFourHundredIsTheNextMidnight) {
    // 2024 is a leap year, so 29 February exists and the midnight after it belongs to 1 March.
    EXPECT_EQ(DateTime::Parse("2024-02-29T24:00:00Z")->ToXmlString(), "2024-03-01T00:00:00Z");
    // A fraction that rounds up carries into the next second, minute and day.
    EXPECT_EQ(DateTime::Parse("2024-12-31T23:59:59.99999999")->ToXmlString(),
              "2025-01-01T00:00:00");
}

TEST(DateTime, ZeroValueIsYearOneUnspecified) {
    const DateTime zero{};
    EXPECT_EQ(zero.Ticks(), 0);
    EXPECT_EQ(zero.Kind(), DateTimeKind::Unspecified);
    EXPECT_EQ(zero.ToXmlString(), "0001-01-01T00:00:00");
    EXPECT_EQ(zero.DayOfWeek(), 1);  // a Monday
}

TEST(DateTime, ComparesInstantsAcrossZonesButEqualityIsByValue) {
    // 12:00 at +02:00 is 10:00 UTC, so this is the same instant as the second value and one hour
    // before the third.
    const auto local = *DateTime::Parse("2024-01-01T12:00:00+02:00");
    const auto utc = *DateTime::Parse("2024-01-01T10:00:00Z");
    const auto later = *DateTime::Parse("2024-01-01T11:00:00Z");
    EXPECT_EQ(local.CompareInstant(utc), 0);
    // Equality also looks at the clock reading and the kind, so two values for one instant can be
    // unequal. Code that asks which came first needs CompareInstant.
    EXPECT_FALSE(local == utc);
    // The later instant has the earlier clock reading.
    EXPECT_EQ(local.CompareInstant(later), -1);
    EXPECT_EQ(later.CompareInstant(local), 1);
    // An unspecified time counts as UTC.
    EXPECT_EQ(DateTime::Parse("2024-01-01T10:00:00")->CompareInstant(utc), 0);
}

TEST(DateTime, UnixMillisecondsRoundTripAsInstants) {
    const std::int64_t ms = 1'715'940'000'123;  // 2024-05-17T10:00:00.123Z
    const DateTime utc = DateTime::FromUnixMilliseconds(ms, DateTimeKind::Utc);
    EXPECT_EQ(utc.ToXmlString(), "2024-05-17T10:00:00.123Z");
    // The offset is given in minutes: 10:00 UTC less 90 minutes reads 08:30, written with the
    // suffix -01:30.
    const DateTime local = DateTime::FromUnixMillisecondsLocal(ms, -90);
    EXPECT_EQ(local.ToXmlString(), "2024-05-17T08:30:00.123-01:30");
    EXPECT_EQ(local.ToUnixMilliseconds(), ms);
    EXPECT_EQ(utc.CompareInstant(local), 0);
    // Times before 1970 count backwards, so -1 is the last millisecond of 1969 and must not be cut
    // to zero.
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1, DateTimeKind::Utc).ToXmlString(),
              "1969-12-31T23:59:59.999Z");
    EXPECT_EQ(DateTime::FromUnixMilliseconds(-1, DateTimeKind::Utc).ToUnixMilliseconds(), -1);
    // The machine's own time zone is unknown here, so just the kind and the round trip are
    // checked, not the text.
    const DateTime system = DateTime::FromUnixMilliseconds(ms, DateTimeKind::Local);
    EXPECT_EQ(system.Kind(), DateTimeKind::Local);
    EXPECT_EQ(system.ToUnixMilliseconds(), ms);
}

TEST(DateTime, CalendarParts) {
    const auto t = *DateTime::Parse("2024-12-31T23:59:58.250Z");
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 12);
    EXPECT_EQ(t.Day(), 31);
    EXPECT_EQ(t.Hour(), 23);
    EXPECT_EQ(t.Minute(), 59);
    EXPECT_EQ(t.Second(), 58);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.DayOfYear(), 366);
    EXPECT_EQ(t.DayOfWeek(), 2);  // Tuesday
    // Cutting off the time of day keeps the kind, hence the Z.
    EXPECT_EQ(t.Date().ToXmlString(), "2024-12-31T00:00:00Z");
    struct Month {
        int year, month, days;
    };
    // Century years are leap years only when 400 divides them, so 1900 has 28 days in February and
    // 2000 has 29. A month outside the calendar gives 0 days.
    for (const Month m :
         {Month{2024, 2, 29}, Month{2023, 2, 28}, Month{1900, 2, 28}, Month{2000, 2, 29},
          Month{2023, 4, 30}, Month{2023, 12, 31}, Month{2023, 13, 0}})
        EXPECT_EQ(DateTime::DaysInMonth(m.year, m.month), m.days) << m.year << "-" << m.month;
}

TEST(DateTime, ArithmeticCrossesBoundariesAndSaturates) {
    const auto t = *DateTime::Parse("2024-02-28T23:00:00+01:00");
    // The sum is made on the clock reading and the offset stays +01:00: 23:00 plus 3600 seconds is
    // midnight of the leap day.
    EXPECT_EQ(t.AddSeconds(3600).ToXmlString(), "2024-02-29T00:00:00+01:00");
    EXPECT_EQ(t.AddDays(2).ToXmlString(), "2024-03-01T23:00:00+01:00");
    // Fractions of a day count: half a day before 23:00 is 11:00.
    EXPECT_EQ(t.AddDays(-0.5).ToXmlString(), "2024-02-28T11:00:00+01:00");
    EXPECT_EQ(t.AddSeconds(1.5).Ticks() - t.Ticks(), 15'000'000);
    // Results outside the range stop at its ends, at zero ticks here and at MaxTicks below,
    // instead of wrapping round.
    EXPECT_EQ(DateTime{}.AddDays(-1), DateTime{});
    EXPECT_EQ(t.AddDays(1e9).Ticks(), DateTime::MaxTicks);
}

}  // namespace
}  // namespace Engine
