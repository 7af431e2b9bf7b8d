/*
 * Turns scalar values into text and back, and checks or repairs strings for use in XML 1.0. The
 * parsers trim the text, match the whole of what is left and write to the caller's variable only
 * on success, so a failed parse leaves the old value in place. The text functions skip runs of
 * plain characters with EndOfPlainXml and decode the rest one character at a time. FormatFloat
 * takes its digits from the standard library and lays them out itself, in forms that ParseFloat
 * accepts. No state is kept between calls.
 */
#include "game/data/xml/XmlValue.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "game/data/xml/PlainAscii.h"

namespace Gorsefield::Xml {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// [+-]? (digits [. digits*] | . digits) ([eE] [+-]? digits)?
bool IsDecimalNumber(std::string_view s) {
    std::size_t i = 0;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    std::size_t mantissaDigits = 0;
    while (i < s.size() && IsDigit(s[i]))
        ++i, ++mantissaDigits;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++mantissaDigits;
    }
    // Digits on either side of the point count together, so "5." and ".5" pass while ".", "+" and
    // empty text fail. ParseFloat relies on this when it looks at the first character.
    if (mantissaDigits == 0) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < s.size() && IsDigit(s[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    // Leftover characters refuse the number: "1.5x" stops at index 3 of 4.
    return i == s.size();
}

}  // namespace

std::string_view TrimXmlSpace(std::string_view text) {
    const auto space = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && space(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && space(text.back()))
        text.remove_suffix(1);
    return text;
}

namespace {

// Bytes of the character XML 1.0 allows at `i`, or 0 when the bytes there are not one.
std::size_t AllowedCharacterLength(std::string_view text, std::size_t i) {
    const auto c = static_cast<unsigned char>(text[i]);
    if (c < 0x80) return c >= 0x20 || c == '\t' || c == '\n' || c == '\r' ? 1 : 0;
    // The high bits of the lead byte give the sequence length. A continuation byte (10xxxxxx)
    // matches none of them and gives 0.
    const std::size_t length = (c & 0xe0) == 0xc0   ? 2
                               : (c & 0xf0) == 0xe0 ? 3
                               : (c & 0xf8) == 0xf0 ? 4
                                                    : 0;
    if (length == 0 || i + length > text.size()) return 0;
    // The lead byte carries 5, 4 or 3 bits of the code and each later byte adds six. For E2 82 AC
    // the code goes 0x2, 0x82, 0x20AC.
    std::uint32_t code = length == 2 ? c & 0x1fu : length == 3 ? c & 0x0fu : c & 0x07u;
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[i + k]);
        if ((next & 0xc0) != 0x80) return 0;
        code = (code << 6) | (next & 0x3fu);
    }
    // Indexed by length: the smallest code that needs that many bytes. C0 80 decodes to 0, which
    // is below 0x80, so the overlong form is refused.
    static constexpr std::uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
    const bool allowed = code >= smallest[length] && code <= 0x10ffff &&
                         !(code >= 0xd800 && code <= 0xdfff) && code != 0xfffe && code != 0xffff;
    return allowed ? length : 0;
}

}  // namespace

// Empty text passes. A length of 0 has to end the loop, since `i` would otherwise stop moving.
bool IsXmlText(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        i = EndOfPlainXml(text, i);
        if (i == text.size()) break;
        const std::size_t length = AllowedCharacterLength(text, i);
        if (length == 0) return false;
        i += length;
    }
    return true;
}

std::string XmlSafeText(std::string_view text, bool elementText) {
    static constexpr std::string_view Replacement = "\xEF\xBF\xBD";
    // Wholly plain text is returned as it is, before any line end is looked at, so the line-end
    // rule for element text depends on EndOfPlainXml stopping at '\r'.
    std::size_t i = EndOfPlainXml(text, 0);
    if (i == text.size()) return std::string(text);
    std::string out;
    out.reserve(text.size());
    out.append(text.substr(0, i));
    while (i < text.size()) {
        if (const std::size_t end = EndOfPlainXml(text, i); end > i) {
            out.append(text.substr(i, end - i));
            i = end;
            continue;
        }
        if (elementText && text[i] == '\r') {
            out += '\n';
            // "\r\n" becomes one "\n" and a lone "\r" also becomes one. Outside element text a
            // '\r' falls through to the check below, which allows it, and is kept.
            i += i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            continue;
        }
        const std::size_t length = AllowedCharacterLength(text, i);
        if (length == 0) {
            out += Replacement;
            // Only one byte is skipped, so the bytes after a broken lead are judged on their own.
            // E2 82 41 gives two replacements and then "A", and the readable letter is not lost.
            ++i;
        } else {
            out.append(text.substr(i, length));
            i += length;
        }
    }
    return out;
}

bool ParseInt(std::string_view text, int& value) {
    text = TrimXmlSpace(text);
    // std::from_chars takes a leading '-' but no '+', so the plus is removed here. Without the
    // second test "+-5" would read as -5.
    if (!text.empty() && text.front() == '+') {
        text.remove_prefix(1);
        if (!text.empty() && text.front() == '-') return false;
    }
    if (text.empty()) return false;
    int parsed = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // Refuses numbers outside the range of int as well as trailing text, such as "12px".
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

bool ParseFloat(std::string_view text, float& value) {
    text = TrimXmlSpace(text);
    constexpr float inf = std::numeric_limits<float>::infinity();
    if (text == "INF" || text == "Infinity" || text == "+Infinity") {
        value = inf;
        return true;
    }
    if (text == "-INF" || text == "-Infinity") {
        value = -inf;
        return true;
    }
    if (text == "NaN") {
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (!IsDecimalNumber(text)) return false;
    // std::from_chars refuses a leading '+'. IsDecimalNumber has allowed one sign at most, so no
    // '-' can follow it, as it could in ParseInt.
    if (text.front() == '+') text.remove_prefix(1);
    float parsed = 0.0f;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
    if (ec == std::errc::result_out_of_range) {
        // Too large reads as infinity and too small as zero, keeping the sign.
        double wide = 0.0;
        std::from_chars(text.data(), text.data() + text.size(), wide);
        const bool negative = text.front() == '-';
        const bool huge = std::isinf(wide) || std::fabs(wide) > 1.0;
        value = huge ? (negative ? -inf : inf) : (negative ? -0.0f : 0.0f);
        return true;
    }
    if (ec != std::errc() || end != text.data() + text.size()) return false;
    value = parsed;
    return true;
}

// The match is exact in letter case: "True" and "yes" fail and leave `value` alone.
bool ParseBool(std::string_view text, bool& value) {
    text = TrimXmlSpace(text);
    if (text == "true" || text == "1") {
        value = true;
        return true;
    }
    if (text == "false" || text == "0") {
        value = false;
        return true;
    }
    return false;
}

std::string FormatInt(int value) {
    // The longest 32-bit value, "-2147483648", takes 11 characters. std::to_chars adds no
    // terminator, so the string is built from the end pointer.
    char buffer[16];
    const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, end);
}

std::string FormatFloat(float value) {
    // These two leave first because their std::to_chars forms have no 'e' for the split below. The
    // spellings are ones ParseFloat knows.
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";

    // Shortest digits that read back to the same float, laid out as the round-trip form of
    // earlier builds: plain decimals, switching to "E+XX" / "E-XX" for large and small values.
    char buffer[48];
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
    std::string_view sci(buffer, static_cast<std::size_t>(end - buffer));
    const bool negative = sci.front() == '-';
    if (negative) sci.remove_prefix(1);
    // Splits the scientific form into bare digits and a power of ten: 1500 arrives as "1.5e+03"
    // and becomes digits "15", exponent 3.
    const std::size_t e = sci.find('e');
    std::string digits;
    for (char c : sci.substr(0, e))
        if (c != '.') digits += c;
    int exponent = 0;
    std::string_view exponentText = sci.substr(e + 1);
    if (exponentText.front() == '+') exponentText.remove_prefix(1);
    std::from_chars(exponentText.data(), exponentText.data() + exponentText.size(), exponent);
    while (digits.size() > 1 && digits.back() == '0')
        digits.pop_back();

    std::string out = negative ? "-" : "";
    // Negative zero keeps its sign: it is written "-0", which ParseFloat reads back as -0.0f.
    if (digits == "0") return out + "0";
    const int count = static_cast<int>(digits.size());
    const int point = exponent + 1;  // digits before the decimal point
    // 1234567 has point 7 and stays plain, while 10000000 has one digit and point 8, so it becomes
    // "1E+07". Eight significant digits raise the limit, so 12345678 stays plain. At the small end
    // 0.0001 has point -3 and stays plain, and 0.00001 becomes "1E-05".
    if (point > std::max(count, 7) || point < -3) {
        out += digits.front();
        if (count > 1) {
            out += '.';
            out.append(digits, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10) out += '0';
        out += std::to_string(magnitude);
    } else if (point <= 0) {
        // For 0.05 the digits are "5" and point is -1, so one zero goes between "0." and the
        // digit.
        out += "0.";
        out.append(static_cast<std::size_t>(-point), '0');
        out += digits;
    } else if (point >= count) {
        // For 1500 the digits are "15" and point is 4, so two zeros follow.
        out += digits;
        out.append(static_cast<std::size_t>(point - count), '0');
    } else {
        // For 12.5 the digits are "125" and point is 2, which puts the decimal point after "12".
        out.append(digits, 0, static_cast<std::size_t>(point));
        out += '.';
        out.append(digits, static_cast<std::size_t>(point));
    }
    return out;
}

}  // namespace Gorsefield::Xml
