/*
 * Converts between calendar fields, ticks, Unix milliseconds and XML text, with one tick count as
 * the stored form. Create checks the fields and gets a day number from DaysFromCivil; the getters
 * split the ticks again, the date part through CivilFromDays. Parse sends its fields through
 * Create and the final count through FromTicks, so text meets both checks. Those three refuse bad
 * input with nullopt, while the Unix factories and the Add methods saturate. The ticks hold
 * wall-clock time, so instants must be compared through UtcTicks, which takes the offset out.
 */
#include "engine/platform/DateTime.h"

#include <algorithm>
#include <cmath>
#include <ctime>

namespace Engine {
namespace {

constexpr int FractionDigits = 7;

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's algorithm).
constexpr std::int64_t DaysFromCivil(std::int64_t y, int m, int d) {
    // Counting years from March puts the leap day last, so the days before each month don't depend
    // on the year. January 1970 becomes month index 10 of year 1969.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const std::int64_t yoe = y - era * 400;
    // With March as 0, (153 * index + 2) / 5 gives the days before a month: 31 for April, 61 for
    // May. For 1970-01-01 the index is 10, doy is 306, doe is 135080, and 4 * 146097 + 135080 -
    // 719468 = 0.
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

struct Civil {
    int year;
    int month;
    int day;
};

constexpr Civil CivilFromDays(std::int64_t z) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const std::int64_t doe = z - era * 146097;
    // Taking out the leap days already passed leaves 365 days a year. For 1970-01-01, (135080 - 92
    // + 3 - 0) / 365 gives 369, the March-based year 1969.
    const std::int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const std::int64_t mp = (5 * doy + 2) / 153;
    const int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    const int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {static_cast<int>(yoe + era * 400 + (m <= 2 ? 1 : 0)), m, d};
}

// Equals -719162. The getters add it to a day count from year 1 to get the days since 1970 that
// CivilFromDays takes; Create subtracts it.
constexpr std::int64_t DayZero = DaysFromCivil(1, 1, 1);
// Beyond this many milliseconds from 1970 every instant is outside the calendar anyway.
constexpr std::int64_t MaxUnixMilliseconds = DateTime::MaxTicks / DateTime::TicksPerMillisecond;

// A value that is not Local must carry offset 0, because UtcTicks subtracts the offset without
// looking at the kind.
bool ValidOffset(DateTimeKind kind, int offsetMinutes) {
    if (kind != DateTimeKind::Local) return offsetMinutes == 0;
    return offsetMinutes >= -DateTime::MaxOffsetMinutes &&
           offsetMinutes <= DateTime::MaxOffsetMinutes;
}

bool IsXmlSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// Reads exactly `count` digits.
bool Digits(std::string_view s, std::size_t& pos, int count, int& out) {
    if (pos + static_cast<std::size_t>(count) > s.size()) return false;
    int value = 0;
    for (int i = 0; i < count; ++i) {
        const char c = s[pos + static_cast<std::size_t>(i)];
        if (c < '0' || c > '9') return false;
        value = value * 10 + (c - '0');
    }
    pos += static_cast<std::size_t>(count);
    out = value;
    return true;
}

bool Expect(std::string_view s, std::size_t& pos, char c) {
    if (pos >= s.size() || s[pos] != c) return false;
    ++pos;
    return true;
}

// Keeps the low `width` digits, zero-filled on the left: 7 in width 2 gives "07". The value must
// not be negative, and the width must not exceed the 8 bytes of buffer.
void AppendPadded(std::string& out, int value, int width) {
    char buffer[8];
    for (int i = width - 1; i >= 0; --i) {
        buffer[i] = static_cast<char>('0' + value % 10);
        value /= 10;
    }
    out.append(buffer, static_cast<std::size_t>(width));
}

}  // namespace

std::optional<DateTime> DateTime::Create(int year, int month, int day, int hour, int minute,
                                         int second, std::int64_t fractionTicks, DateTimeKind kind,
                                         int offsetMinutes) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59)
        return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= TicksPerSecond) return std::nullopt;
    if (!ValidOffset(kind, offsetMinutes)) return std::nullopt;
    const std::int64_t days = DaysFromCivil(year, month, day) - DayZero;
    const std::int64_t ticks = days * TicksPerDay + hour * TicksPerHour + minute * TicksPerMinute +
                               second * TicksPerSecond + fractionTicks;
    return DateTime(ticks, kind, offsetMinutes);
}

std::optional<DateTime> DateTime::FromTicks(std::int64_t ticks, DateTimeKind kind,
                                            int offsetMinutes) {
    if (ticks < 0 || ticks > MaxTicks || !ValidOffset(kind, offsetMinutes)) return std::nullopt;
    return DateTime(ticks, kind, offsetMinutes);
}

DateTime DateTime::FromUnixMilliseconds(std::int64_t ms, DateTimeKind kind) {
    // Clamping first keeps ms * TicksPerMillisecond inside 64 bits; AddTicks can only guard the
    // sums.
    ms = std::clamp(ms, -MaxUnixMilliseconds, MaxUnixMilliseconds);
    if (kind != DateTimeKind::Local) {
        const DateTime utc = DateTime().AddTicks(UnixEpochTicks).AddTicks(ms * TicksPerMillisecond);
        return DateTime(utc._ticks, kind, 0);
    }
    // Rounds down, so that an instant before 1970 falls in the right second: -1 ms gives (-1 -
    // 999) / 1000 = -1, where plain division would give 0.
    std::time_t seconds = static_cast<std::time_t>(ms >= 0 ? ms / 1000 : (ms - 999) / 1000);
    std::tm local{};
    int offset = 0;
    // tm_gmtoff is in seconds, and any part of a minute is dropped. If the conversion fails, the
    // offset stays 0.
    if (::localtime_r(&seconds, &local) != nullptr) offset = static_cast<int>(local.tm_gmtoff / 60);
    return FromUnixMillisecondsLocal(ms, offset);
}

DateTime DateTime::FromUnixMillisecondsLocal(std::int64_t ms, int offsetMinutes) {
    ms = std::clamp(ms, -MaxUnixMilliseconds, MaxUnixMilliseconds);
    offsetMinutes = std::clamp(offsetMinutes, -MaxOffsetMinutes, MaxOffsetMinutes);
    const DateTime local = DateTime()
                               .AddTicks(UnixEpochTicks)
                               .AddTicks(ms * TicksPerMillisecond)
                               .AddTicks(offsetMinutes * TicksPerMinute);
    return DateTime(local._ticks, DateTimeKind::Local, offsetMinutes);
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsXmlSpace(text[begin]))
        ++begin;
    while (end > begin && IsXmlSpace(text[end - 1]))
        --end;
    const std::string_view s = text.substr(begin, end - begin);

    std::size_t pos = 0;
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!Digits(s, pos, 4, year) || !Expect(s, pos, '-') || !Digits(s, pos, 2, month) ||
        !Expect(s, pos, '-') || !Digits(s, pos, 2, day))
        return std::nullopt;

    std::int64_t fraction = 0;
    bool carrySecond = false;
    if (pos < s.size() && s[pos] == 'T') {
        ++pos;
        if (!Digits(s, pos, 2, hour) || !Expect(s, pos, ':') || !Digits(s, pos, 2, minute) ||
            !Expect(s, pos, ':') || !Digits(s, pos, 2, second))
            return std::nullopt;
        if (pos < s.size() && s[pos] == '.') {
            ++pos;
            int count = 0;
            while (pos < s.size() && s[pos] >= '0' && s[pos] <= '9') {
                const int digit = s[pos] - '0';
                // The first 7 digits become ticks, the eighth can add one tick, and later ones are
                // only skipped: ".12345675" gives 1234568, ".12345674999" gives 1234567.
                if (count < FractionDigits) {
                    fraction = fraction * 10 + digit;
                } else if (count == FractionDigits && digit >= 5) {
                    ++fraction;  // round at the first digit beyond 100 ns
                }
                ++count;
                ++pos;
            }
            if (count == 0) return std::nullopt;
            // Scales a short fraction up to ticks: ".5" becomes 5000000.
            for (int i = count; i < FractionDigits; ++i)
                fraction *= 10;
            // Rounding ".99999995" reaches 10000000, a whole second that Create would refuse as a
            // fraction. It is added as ticks at the end, since raising second from 59 to 60 would
            // be refused too.
            if (fraction == TicksPerSecond) {
                fraction = 0;
                carrySecond = true;
            }
        }
    }

    DateTimeKind kind = DateTimeKind::Unspecified;
    int offset = 0;
    if (pos < s.size()) {
        if (s[pos] == 'Z') {
            kind = DateTimeKind::Utc;
            ++pos;
        } else if (s[pos] == '+' || s[pos] == '-') {
            // The sign covers hours and minutes together, so "-05:30" is -330. "+00:00" yields
            // Local with offset 0, not Utc, and "+14:01" is refused at 841 minutes.
            const int sign = s[pos] == '-' ? -1 : 1;
            ++pos;
            int zoneHour = 0, zoneMinute = 0;
            if (!Digits(s, pos, 2, zoneHour) || !Expect(s, pos, ':') ||
                !Digits(s, pos, 2, zoneMinute) || zoneMinute > 59)
                return std::nullopt;
            offset = sign * (zoneHour * 60 + zoneMinute);
            if (offset < -MaxOffsetMinutes || offset > MaxOffsetMinutes) return std::nullopt;
            kind = DateTimeKind::Local;
        }
    }
    if (pos != s.size()) return std::nullopt;

    // XML Schema allows 24:00:00 as the midnight that ends the day.
    bool endOfDay = false;
    // carrySecond is tested because a rounded-up fraction reads 0 here although the time is past
    // midnight; hour then stays 24 and Create refuses it.
    if (hour == 24 && minute == 0 && second == 0 && fraction == 0 && !carrySecond) {
        hour = 0;
        endOfDay = true;
    }
    auto value = Create(year, month, day, hour, minute, second, fraction, kind, offset);
    if (!value) return std::nullopt;
    std::int64_t ticks = value->_ticks;
    if (endOfDay) ticks += TicksPerDay;
    if (carrySecond) ticks += TicksPerSecond;
    // The range is checked again, as the added day or second can pass the end of the calendar:
    // 9999-12-31T24:00:00 gives nullopt, while 2024-12-31T24:00:00 gives 2025-01-01T00:00:00.
    return FromTicks(ticks, kind, offset);
}

std::string DateTime::ToXmlString() const {
    std::string out;
    out.reserve(33);
    AppendPadded(out, Year(), 4);
    out += '-';
    AppendPadded(out, Month(), 2);
    out += '-';
    AppendPadded(out, Day(), 2);
    out += 'T';
    AppendPadded(out, Hour(), 2);
    out += ':';
    AppendPadded(out, Minute(), 2);
    out += ':';
    AppendPadded(out, Second(), 2);
    std::int64_t fraction = _ticks % TicksPerSecond;
    // Zero must stay out of the loop, which would never end on it. Each zero dropped narrows the
    // width too, so leading zeros survive: 50000 ticks become 5 in width 3, written ".005".
    if (fraction != 0) {
        int width = FractionDigits;
        while (fraction % 10 == 0) {
            fraction /= 10;
            --width;
        }
        out += '.';
        AppendPadded(out, static_cast<int>(fraction), width);
    }
    if (_kind == DateTimeKind::Utc) {
        out += 'Z';
    } else if (_kind == DateTimeKind::Local) {
        out += _offsetMinutes < 0 ? '-' : '+';
        const int magnitude = _offsetMinutes < 0 ? -_offsetMinutes : _offsetMinutes;
        AppendPadded(out, magnitude / 60, 2);
        out += ':';
        AppendPadded(out, magnitude % 60, 2);
    }
    return out;
}

std::int64_t DateTime::ToUnixMilliseconds() const {
    const std::int64_t ticks = UtcTicks() - UnixEpochTicks;
    std::int64_t ms = ticks / TicksPerMillisecond;
    // Division rounds toward zero, so a negative remainder needs one less: 1 tick before 1970
    // gives 0, then -1.
    if (ticks % TicksPerMillisecond < 0) --ms;
    return ms;
}

int DateTime::Year() const {
    return CivilFromDays(_ticks / TicksPerDay + DayZero).year;
}
int DateTime::Month() const {
    return CivilFromDays(_ticks / TicksPerDay + DayZero).month;
}
int DateTime::Day() const {
    return CivilFromDays(_ticks / TicksPerDay + DayZero).day;
}
int DateTime::Hour() const {
    return static_cast<int>(_ticks / TicksPerHour % 24);
}
int DateTime::Minute() const {
    return static_cast<int>(_ticks / TicksPerMinute % 60);
}
int DateTime::Second() const {
    return static_cast<int>(_ticks / TicksPerSecond % 60);
}
int DateTime::Millisecond() const {
    return static_cast<int>(_ticks / TicksPerMillisecond % 1000);
}

int DateTime::DayOfYear() const {
    const Civil c = CivilFromDays(_ticks / TicksPerDay + DayZero);
    return static_cast<int>(DaysFromCivil(c.year, c.month, c.day) - DaysFromCivil(c.year, 1, 1)) +
           1;
}

int DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<int>((_ticks / TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(_ticks - _ticks % TicksPerDay, _kind, _offsetMinutes);
}

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    if (month == 2 && IsLeapYear(year)) return 29;
    return days[month - 1];
}

DateTime DateTime::AddTicks(std::int64_t ticks) const {
    std::int64_t result = 0;
    // The sum can leave 64 bits before the clamp sees it, so on overflow the sign of the addend
    // picks the end.
    if (__builtin_add_overflow(_ticks, ticks, &result)) result = ticks < 0 ? 0 : MaxTicks;
    return DateTime(std::clamp<std::int64_t>(result, 0, MaxTicks), _kind, _offsetMinutes);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // NaN would fail both range tests below and reach the cast, so it leaves the value unchanged.
    if (std::isnan(seconds)) return *this;
    const double ticks = std::nearbyint(seconds * static_cast<double>(TicksPerSecond));
    // Compared as doubles before the cast, because converting a double outside the 64-bit range is
    // undefined. Infinities end here too. Adding MaxTicks to any value saturates at the last tick,
    // and adding -MaxTicks at zero.
    if (ticks >= static_cast<double>(MaxTicks)) return AddTicks(MaxTicks);
    if (ticks <= -static_cast<double>(MaxTicks)) return AddTicks(-MaxTicks);
    return AddTicks(static_cast<std::int64_t>(ticks));
}

DateTime DateTime::AddDays(double days) const {
    return AddSeconds(days * 86400.0);
}

// 12:00+02:00 and 10:00Z on the same day give 0 here, though operator== calls them different.
int DateTime::CompareInstant(const DateTime& other) const {
    const std::int64_t a = UtcTicks();
    const std::int64_t b = other.UtcTicks();
    return a < b ? -1 : (a > b ? 1 : 0);
}

}  // namespace Engine
