/*
 * Converts between bytes and Base64 text through a small bit buffer: Encode takes in 8 bits and
 * gives out 6, Decode does the reverse. The buffer is never cleared; used bits drift off its top,
 * and the masks keep them out of the output.
 */
#include "game/services/Base64Url.h"

namespace Gorsefield::Base64Url {

namespace {
constexpr char Table[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// Takes the last two characters of both the URL-safe and the standard alphabet, so Decode reads
// either. Encode writes only '-' and '_'.
int ValueOf(char c) {
    if (c >= 'A' && c <= 'Z') return c - 'A';
    if (c >= 'a' && c <= 'z') return c - 'a' + 26;
    if (c >= '0' && c <= '9') return c - '0' + 52;
    if (c == '-' || c == '+') return 62;
    if (c == '_' || c == '/') return 63;
    return -1;
}
}  // namespace

std::string Encode(std::string_view bytes) {
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    // The loop variable is unsigned because a negative char would be sign-extended and overwrite
    // the bits still waiting in the buffer.
    for (const unsigned char c : bytes) {
        buffer = (buffer << 8) | c;
        bits += 8;
        while (bits >= 6) {
            bits -= 6;
            out += Table[(buffer >> bits) & 63];
        }
    }
    // Fills the last group with zero bits. "M" is 01001101: 010011 gives 'T', the remaining 01
    // becomes 010000 and gives 'Q', so the result is "TQ".
    if (bits > 0) out += Table[(buffer << (6 - bits)) & 63];
    return out;
}

std::optional<std::string> Decode(std::string_view text) {
    while (!text.empty() && text.back() == '=')
        text.remove_suffix(1);
    std::string out;
    unsigned buffer = 0;
    int bits = 0;
    for (const char c : text) {
        const int value = ValueOf(c);
        if (value < 0) return std::nullopt;
        buffer = (buffer << 6) | static_cast<unsigned>(value);
        bits += 6;
        if (bits >= 8) {
            bits -= 8;
            out += static_cast<char>((buffer >> bits) & 0xFF);
        }
    }
    // Bits left in the buffer are dropped: "TQ" carries 12 bits, of which 8 give "M" and 4 are the
    // encoder's fill.
    return out;
}

}  // namespace Gorsefield::Base64Url
