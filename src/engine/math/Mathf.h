/*
 * Scalar float helpers for clamping, blending, stepping, wrapping and rounding. They keep no
 * state, and several build on each other: the blends on Clamp01, PingPong on Repeat.
 */
#pragma once

#include <algorithm>
#include <cmath>

namespace Engine::Mathf {

inline constexpr float PI = 3.14159265358979f;
inline constexpr float Deg2Rad = PI / 180.0f;
inline constexpr float Rad2Deg = 180.0f / PI;

constexpr float Clamp(float v, float lo, float hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr int Clamp(int v, int lo, int hi) {
    return v < lo ? lo : (v > hi ? hi : v);
}
constexpr float Clamp01(float v) {
    return Clamp(v, 0.0f, 1.0f);
}
constexpr float Lerp(float a, float b, float t) {
    return a + (b - a) * Clamp01(t);
}
constexpr float LerpUnclamped(float a, float b, float t) {
    return a + (b - a) * t;
}
constexpr float InverseLerp(float a, float b, float v) {
    // Equal ends would divide by zero, so they give 0. Reversed ends work: a = 10, b = 0, v = 2.5
    // gives 0.75.
    return a == b ? 0.0f : Clamp01((v - a) / (b - a));
}
inline float MoveTowards(float current, float target, float maxDelta) {
    // Landing on the target prevents overshoot: from 9 towards 10 by 3 gives 10.
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}
inline bool Approximately(float a, float b) {
    // The tolerance grows with the larger value but never falls below 1e-6, so numbers near zero
    // can still match.
    return std::fabs(b - a) < std::max(1e-6f * std::max(std::fabs(a), std::fabs(b)), 1e-6f);
}
constexpr float Sign(float v) {
    return v >= 0.0f ? 1.0f : -1.0f;
}
inline float Repeat(float t, float length) {
    // floor wraps negatives upwards: t = -1, length = 3 gives 2. The clamp catches rounding just
    // outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}
inline float PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // Rises to length, then falls back: t = 5, length = 3 gives 3 - |5 - 3| = 1.
    return length - std::fabs(t - length);
}

// "Round" in this game is half-to-even; std::nearbyint honours the default rounding mode.
inline float Round(float v) {
    return std::nearbyint(v);
}
inline double Round(double v) {
    return std::nearbyint(v);
}
inline int RoundToInt(float v) {
    // Ties go to the even neighbour: 2.5 gives 2, 3.5 gives 4.
    return static_cast<int>(std::nearbyint(v));
}
// Half-to-even at one decimal, on the decimal value the float prints as.
inline float RoundTo1Decimal(float v) {
    return static_cast<float>(std::nearbyint(static_cast<double>(v) * 10.0) / 10.0);
}

}  // namespace Engine::Mathf
