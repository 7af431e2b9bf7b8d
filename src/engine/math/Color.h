/*
 * An RGBA colour value built from floats or bytes and combined channel by channel, usable in
 * constant expressions. Channels are not clamped, so a product or constructor argument outside
 * 0..1 stays as it is.
 */
#pragma once

#include <cstdint>

namespace Engine {

// Channels are floats 0..1, alpha included.
struct Color {
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    constexpr bool operator==(const Color&) const = default;

    static constexpr Color FromBytes(std::uint8_t r, std::uint8_t g, std::uint8_t b,
                                     std::uint8_t a = 255) {
        // Maps 0 to 0 and 255 to exactly 1; a byte of 51 becomes 0.2.
        return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
    }
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // Alpha multiplies as well: 0.5 times 0.5 leaves 0.25.
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    static constexpr Color Lerp(const Color& x, const Color& y, float t) {
        // Beyond the ends the blend stops, so a t of 1.5 counts as 1.
        t = t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
        return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
                x.a + (y.a - x.a) * t};
    }

    static constexpr Color White() { return {1, 1, 1, 1}; }
    static constexpr Color Black() { return {0, 0, 0, 1}; }
    static constexpr Color Clear() { return {0, 0, 0, 0}; }
    static constexpr Color Red() { return {1, 0, 0, 1}; }
    static constexpr Color Green() { return {0, 1, 0, 1}; }
    static constexpr Color Magenta() { return {1, 0, 1, 1}; }
};

}  // namespace Engine
