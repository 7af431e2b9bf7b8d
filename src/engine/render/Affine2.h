#pragma once

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/math/Vector.h"

namespace Engine {

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. Composes the transforms that take
// a sprite's or a widget's local rectangle to screen pixels.
struct Affine2 {
    float a = 1.0f, b = 0.0f, c = 0.0f, d = 1.0f, tx = 0.0f, ty = 0.0f;

    static Affine2 Translate(Vector2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    static Affine2 Scale(Vector2 s) { return {s.x, 0, 0, s.y, 0, 0}; }
    static Affine2 Rotate(float degrees) {
        const float r = degrees * Mathf::Deg2Rad;
        const float cs = std::cos(r), sn = std::sin(r);
        return {cs, sn, -sn, cs, 0, 0};
    }
    // Translation, then rotation, then scale, as a transform applies them to a child.
    static Affine2 Trs(Vector2 t, float degrees, Vector2 s) {
        return Translate(t) * Rotate(degrees) * Scale(s);
    }

    Affine2 operator*(const Affine2& o) const {
        return {a * o.a + c * o.b, b * o.a + d * o.b,        a * o.c + c * o.d,
                b * o.c + d * o.d, a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
    }
    Vector2 Apply(Vector2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
    Vector2 ApplyVector(Vector2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
    float Determinant() const { return a * d - b * c; }
    // Maps nowhere (all zero) when the map is singular, so a zero-scaled widget takes no hits.
    Affine2 Inverse() const {
        const float det = Determinant();
        if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
        const float i = 1.0f / det;
        return {d * i, -b * i, -c * i, a * i, (c * ty - d * tx) * i, (b * tx - a * ty) * i};
    }
    float ScaleX() const { return std::sqrt(a * a + b * b); }
    float ScaleY() const { return std::sqrt(c * c + d * d); }
    // Rotation of the x axis in degrees, counter-clockwise.
    float RotationDegrees() const { return std::atan2(b, a) * Mathf::Rad2Deg; }
};

// An axis-aligned rectangle; y grows upwards like the screen and world coordinates.
struct Rect {
    float x = 0.0f, y = 0.0f, width = 0.0f, height = 0.0f;

    constexpr float XMax() const { return x + width; }
    constexpr float YMax() const { return y + height; }
    constexpr Vector2 Min() const { return {x, y}; }
    constexpr Vector2 Max() const { return {x + width, y + height}; }
    constexpr Vector2 Center() const { return {x + width * 0.5f, y + height * 0.5f}; }
    constexpr Vector2 Size() const { return {width, height}; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= x && p.x < x + width && p.y >= y && p.y < y + height;
    }
    constexpr bool operator==(const Rect&) const = default;
    static constexpr Rect MinMax(Vector2 lo, Vector2 hi) {
        return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
    }
};

}  // namespace Engine
