#pragma once

#include <box2d/b2_math.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Vector.h"

// The one conversion between world units and Box2D's metres.
//
// Box2D caps how far a body moves in one step at 2 of its metres (b2_maxTranslation, compiled
// into the library, so it cannot be raised from here). With 4 world units to the metre and
// sub-steps of at most 1/200 s the cap becomes 1,600 units/s: a body set faster moves at that
// speed, so an application keeps its fastest bodies below it. A power of two keeps every
// conversion exact, so a velocity set is the velocity read back.
namespace Engine::PhysicsUnits {

inline constexpr float kUnitsPerMetre = 4.0f;
inline constexpr float kMetresPerUnit = 1.0f / kUnitsPerMetre;
// Forces scale with length; torques and inertia with length squared; density (mass per area)
// with its inverse.
inline constexpr float kUnitsSquaredPerMetreSquared = kUnitsPerMetre * kUnitsPerMetre;
inline constexpr float kMaxSubStepSeconds = 0.005f;

inline b2Vec2 ToBox2D(Vector2 v) {
    return {v.x * kMetresPerUnit, v.y * kMetresPerUnit};
}
inline Vector2 FromBox2D(const b2Vec2& v) {
    return {v.x * kUnitsPerMetre, v.y * kUnitsPerMetre};
}
inline constexpr float ToMetres(float units) {
    return units * kMetresPerUnit;
}
inline constexpr float ToUnits(float metres) {
    return metres * kUnitsPerMetre;
}

// Sub-steps for one fixed step: enough that none is longer than kMaxSubStepSeconds (4 at the
// default 0.02 s). The small slack keeps 0.02 / 0.005 from rounding up to 5.
inline int SubStepsFor(float fixedStep) {
    if (!(fixedStep > 0.0f)) return 1;
    const float n = std::ceil(fixedStep / kMaxSubStepSeconds - 1e-3f);
    return std::max(1, static_cast<int>(n));
}

}  // namespace Engine::PhysicsUnits
