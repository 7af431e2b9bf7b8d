#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

// A calendar date and time in ticks of 100 ns since 0001-01-01T00:00:00, with the kind the
// stored profiles carry: unspecified, UTC, or local with the UTC offset it was taken at. Its
// text form is XML Schema dateTime, as profiles written by earlier builds hold it.
class DateTime {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr std::int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr std::int64_t TicksPerDay = 24 * TicksPerHour;
    // 9999-12-31T23:59:59.9999999
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999;
    // 1970-01-01T00:00:00
    static constexpr std::int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr int MaxOffsetMinutes = 14 * 60;

    // The zero date-time: 0001-01-01T00:00:00, unspecified kind.
    constexpr DateTime() = default;

    // None when a part is out of range; the offset counts only for Local.
    static std::optional<DateTime> Create(int year, int month, int day, int hour = 0,
                                          int minute = 0, int second = 0,
                                          std::int64_t fractionTicks = 0,
                                          DateTimeKind kind = DateTimeKind::Unspecified,
                                          int offsetMinutes = 0);
    static std::optional<DateTime> FromTicks(std::int64_t ticks,
                                             DateTimeKind kind = DateTimeKind::Unspecified,
                                             int offsetMinutes = 0);
    // Local takes the system time zone's offset at that instant; Unspecified reads the UTC
    // clock without claiming a zone.
    static DateTime FromUnixMilliseconds(std::int64_t ms, DateTimeKind kind);
    // A local time with a given offset (tests and the harness pin the zone this way).
    static DateTime FromUnixMillisecondsLocal(std::int64_t ms, int offsetMinutes);

    // XML Schema dateTime (or date): "yyyy-MM-ddTHH:mm:ss", optional fraction of any length
    // (7 digits kept), then "Z", "+hh:mm", "-hh:mm" or nothing. Surrounding XML whitespace is
    // allowed. None when the text is not such a time or is out of range.
    static std::optional<DateTime> Parse(std::string_view text);
    // Round-trip form: fraction with trailing zeros dropped, then the kind's zone suffix.
    std::string ToXmlString() const;

    std::int64_t Ticks() const { return _ticks; }
    DateTimeKind Kind() const { return _kind; }
    int OffsetMinutes() const { return _offsetMinutes; }
    // Ticks of the same instant in UTC; an unspecified time counts as UTC.
    std::int64_t UtcTicks() const { return _ticks - _offsetMinutes * TicksPerMinute; }
    // As a point in time, floored to the millisecond.
    std::int64_t ToUnixMilliseconds() const;

    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const;
    int Minute() const;
    int Second() const;
    int Millisecond() const;
    int DayOfYear() const;
    // 0 = Sunday.
    int DayOfWeek() const;
    // Midnight of the same day, same kind and offset.
    DateTime Date() const;

    static bool IsLeapYear(int year);
    // 0 for a month outside 1..12.
    static int DaysInMonth(int year, int month);

    // Saturate at the ends of the calendar instead of failing.
    DateTime AddTicks(std::int64_t ticks) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddDays(double days) const;

    // -1, 0 or 1, comparing the instants (local times by their UTC equivalent).
    int CompareInstant(const DateTime& other) const;
    // Value equality: same ticks, kind and offset.
    bool operator==(const DateTime&) const = default;

private:
    constexpr DateTime(std::int64_t ticks, DateTimeKind kind, int offsetMinutes)
        : _ticks(ticks), _kind(kind), _offsetMinutes(offsetMinutes) {}

    std::int64_t _ticks = 0;
    DateTimeKind _kind = DateTimeKind::Unspecified;
    int _offsetMinutes = 0;
};

}  // namespace Engine
