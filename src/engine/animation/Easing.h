#pragma once

#include <cmath>
#include <string_view>

// Penner's easing equations on normalised progress: t runs 0..1 (clamped), the result starts
// at 0 and ends exactly at 1.
namespace Engine::Easing {

enum class Ease { Linear, Step, CubicIn, CubicOut, CubicInOut, ExpoOut, ExpoInOut, BounceOut };

namespace detail {
constexpr float Clamp01(float t) {
    return t < 0.0f ? 0.0f : (t > 1.0f ? 1.0f : t);
}
}  // namespace detail

constexpr float Linear(float t) {
    return detail::Clamp01(t);
}

constexpr float CubicIn(float t) {
    t = detail::Clamp01(t);
    return t * t * t;
}

constexpr float CubicOut(float t) {
    t = detail::Clamp01(t) - 1.0f;
    return t * t * t + 1.0f;
}

constexpr float CubicInOut(float t) {
    t = detail::Clamp01(t) * 2.0f;
    if (t < 1.0f) return 0.5f * t * t * t;
    t -= 2.0f;
    return 0.5f * (t * t * t + 2.0f);
}

// 1 - 2^(-10t) never reaches 1 by itself; the end point is pinned so a finished ease is exact.
inline float ExpoOut(float t) {
    t = detail::Clamp01(t);
    return t >= 1.0f ? 1.0f : 1.0f - std::exp2(-10.0f * t);
}

inline float ExpoInOut(float t) {
    t = detail::Clamp01(t);
    if (t <= 0.0f) return 0.0f;
    if (t >= 1.0f) return 1.0f;
    const float p = t * 2.0f;
    if (p < 1.0f) return 0.5f * std::exp2(10.0f * (p - 1.0f));
    return 0.5f * (2.0f - std::exp2(-10.0f * (p - 1.0f)));
}

constexpr float BounceOut(float t) {
    t = detail::Clamp01(t);
    constexpr float k = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1.0f / d) return k * t * t;
    if (t < 2.0f / d) {
        t -= 1.5f / d;
        return k * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return k * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return k * t * t + 0.984375f;
}

// Step holds the start value until the very end of the segment.
inline float Evaluate(Ease ease, float t) {
    switch (ease) {
        case Ease::Linear:
            return Linear(t);
        case Ease::Step:
            return t >= 1.0f ? 1.0f : 0.0f;
        case Ease::CubicIn:
            return CubicIn(t);
        case Ease::CubicOut:
            return CubicOut(t);
        case Ease::CubicInOut:
            return CubicInOut(t);
        case Ease::ExpoOut:
            return ExpoOut(t);
        case Ease::ExpoInOut:
            return ExpoInOut(t);
        case Ease::BounceOut:
            return BounceOut(t);
    }
    return Linear(t);
}

// Blends from `from` to `to` along the ease.
inline float Interpolate(Ease ease, float from, float to, float t) {
    return from + (to - from) * Evaluate(ease, t);
}

// Names as controller files write them ("cubicInOut"); false when unknown.
bool FromName(std::string_view name, Ease& out);

}  // namespace Engine::Easing
