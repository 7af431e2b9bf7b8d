#pragma once

#include <cstdint>
#include <cstring>
#include <string_view>

// Profiles and catalogues are almost all ASCII: these skip it eight bytes at a time, so the
// checks of every byte on load and save leave only the rare other characters to the careful
// character-by-character code.
namespace Gorsefield::Xml {

inline constexpr std::uint64_t kHighBits = 0x8080808080808080ull;

// Where the ASCII bytes from `i` on end.
inline std::size_t EndOfAscii(std::string_view text, std::size_t i) {
    while (i + 8 <= text.size()) {
        std::uint64_t w = 0;
        std::memcpy(&w, text.data() + i, 8);
        if ((w & kHighBits) != 0) break;
        i += 8;
    }
    while (i < text.size() && static_cast<unsigned char>(text[i]) < 0x80)
        ++i;
    return i;
}

// ASCII that XML text takes as it is: printable, tab or line feed (a carriage return is
// allowed but a writer may have to change it, so it ends the run).
inline bool PlainXmlByte(unsigned char c) {
    return (c >= 0x20 && c < 0x80) || c == '\t' || c == '\n';
}

// Where the plain XML ASCII bytes from `i` on end.
inline std::size_t EndOfPlainXml(std::string_view text, std::size_t i) {
    constexpr std::uint64_t spaces = 0x2020202020202020ull;
    while (i + 8 <= text.size()) {
        std::uint64_t w = 0;
        std::memcpy(&w, text.data() + i, 8);
        // No byte with its high bit set and none below a space: all eight are printable.
        if ((w & kHighBits) == 0 && ((w - spaces) & ~w & kHighBits) == 0) {
            i += 8;
            continue;
        }
        const std::size_t end = i + 8;
        while (i < end && PlainXmlByte(static_cast<unsigned char>(text[i])))
            ++i;
        if (i < end) return i;
    }
    while (i < text.size() && PlainXmlByte(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

}  // namespace Gorsefield::Xml
