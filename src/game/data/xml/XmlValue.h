#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "engine/platform/DateTime.h"

// Text forms of the scalar values in catalogues and profiles. Readers accept everything the
// profiles and catalogues of earlier builds hold (7- or 9-digit floats, exponent forms,
// "INF"/"-INF"/"NaN", surrounding whitespace); writers produce the shortest form that reads
// back to the same value.
namespace Gorsefield::Xml {

// Each enumeration stored by name lists its names in value order (value i is Names[i]).
template <class E>
struct EnumNames;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    EnumNames<E>::Names;
};

bool ParseInt(std::string_view text, int& value);
bool ParseFloat(std::string_view text, float& value);
bool ParseBool(std::string_view text, bool& value);

std::string FormatInt(int value);
std::string FormatFloat(float value);
inline std::string FormatBool(bool value) {
    return value ? "true" : "false";
}

std::string_view TrimXmlSpace(std::string_view text);

// True when every character may appear in an XML 1.0 document and the bytes are UTF-8.
bool IsXmlText(std::string_view text);

// Text a writer can put in a document that every XML 1.0 reader accepts: bytes that are not
// UTF-8 and characters XML forbids (controls other than tab and line breaks, U+FFFE, U+FFFF)
// become U+FFFD. For element text, line ends become "\n", as any reader would turn them.
std::string XmlSafeText(std::string_view text, bool elementText);

template <NamedEnum E>
std::string_view EnumName(E value) {
    const auto index = static_cast<std::size_t>(value);
    if (index >= EnumNames<E>::Names.size()) return {};
    return EnumNames<E>::Names[index];
}

template <NamedEnum E>
bool ParseEnum(std::string_view text, E& value) {
    text = TrimXmlSpace(text);
    for (std::size_t i = 0; i < EnumNames<E>::Names.size(); ++i) {
        if (EnumNames<E>::Names[i] == text) {
            value = static_cast<E>(i);
            return true;
        }
    }
    return false;
}

template <NamedEnum E>
constexpr std::size_t EnumCount() {
    return EnumNames<E>::Names.size();
}

// How a field's value reads from and writes to text; `Kind` names it in error messages.
template <class T>
struct ValueText;

template <>
struct ValueText<int> {
    static constexpr const char* Kind = "an integer";
    static bool Parse(std::string_view text, int& v) { return ParseInt(text, v); }
    static std::string Format(int v) { return FormatInt(v); }
};

template <>
struct ValueText<float> {
    static constexpr const char* Kind = "a number";
    static bool Parse(std::string_view text, float& v) { return ParseFloat(text, v); }
    static std::string Format(float v) { return FormatFloat(v); }
};

template <>
struct ValueText<bool> {
    static constexpr const char* Kind = "true or false";
    static bool Parse(std::string_view text, bool& v) { return ParseBool(text, v); }
    static std::string Format(bool v) { return FormatBool(v); }
};

template <>
struct ValueText<std::string> {
    static constexpr const char* Kind = "text";
    static bool Parse(std::string_view text, std::string& v) {
        v.assign(text);
        return true;
    }
    static std::string Format(const std::string& v) { return v; }
};

template <>
struct ValueText<Engine::DateTime> {
    static constexpr const char* Kind = "a date-time";
    static bool Parse(std::string_view text, Engine::DateTime& v) {
        auto parsed = Engine::DateTime::Parse(text);
        if (!parsed) return false;
        v = *parsed;
        return true;
    }
    static std::string Format(const Engine::DateTime& v) { return v.ToXmlString(); }
};

template <NamedEnum E>
struct ValueText<E> {
    static constexpr const char* Kind = "a known name";
    static bool Parse(std::string_view text, E& v) { return ParseEnum(text, v); }
    static std::string Format(E v) { return std::string(EnumName(v)); }
};

}  // namespace Gorsefield::Xml
