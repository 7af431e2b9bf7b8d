/*
 * Turns a fixed-width HTTP date into a UTC DateTime, or into nothing if a part does not fit. The
 * length and separators are checked first, so the later steps can read each field by position.
 * Names are then looked up, numbers go through Digits, and the weekday must agree with the
 * finished date.
 */
#include "engine/net/HttpDate.h"

#include <array>

namespace Engine::Net {

namespace {

// Takes exactly `count` decimal digits from `at`: "06" gives 6, while a sign, a space or a range
// past the end gives nothing.
std::optional<int> Digits(std::string_view text, std::size_t at, std::size_t count) {
    if (at + count > text.size()) return std::nullopt;
    int value = 0;
    for (std::size_t i = at; i < at + count; ++i) {
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

}  // namespace

std::optional<DateTime> ParseHttpDate(std::string_view text) {
    // "Sun, 06 Nov 1994 08:49:37 GMT": every field at a fixed place.
    static constexpr std::array<std::string_view, 7> days = {"Sun", "Mon", "Tue", "Wed",
                                                             "Thu", "Fri", "Sat"};
    static constexpr std::array<std::string_view, 12> months = {
        "Jan", "Feb", "Mar", "Apr", "May", "Jun", "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    if (text.size() != 29 || text.substr(3, 2) != ", " || text[7] != ' ' || text[11] != ' ' ||
        text[16] != ' ' || text[19] != ':' || text[22] != ':' || text.substr(25) != " GMT")
        return std::nullopt;
    // Counted from Sunday as 0 so it can be compared with DayOfWeek below; -1 means no name
    // matched.
    int weekday = -1;
    for (std::size_t i = 0; i < days.size(); ++i)
        if (text.substr(0, 3) == days[i]) weekday = static_cast<int>(i);
    // Months count from 1, so "Nov" at index 10 gives 11 and 0 is left to mean no match.
    int month = 0;
    for (std::size_t i = 0; i < months.size(); ++i)
        if (text.substr(8, 3) == months[i]) month = static_cast<int>(i) + 1;
    const auto day = Digits(text, 5, 2);
    const auto year = Digits(text, 12, 4);
    const auto hour = Digits(text, 17, 2);
    const auto minute = Digits(text, 20, 2);
    const auto second = Digits(text, 23, 2);
    if (weekday < 0 || month == 0 || !day || !year || !hour || !minute || !second)
        return std::nullopt;
    auto time = DateTime::Create(*year, month, *day, *hour, *minute, *second, 0, DateTimeKind::Utc);
    // A weekday that does not match the date means the text was made up.
    if (!time || time->DayOfWeek() != weekday) return std::nullopt;
    return time;
}

}  // namespace Engine::Net
