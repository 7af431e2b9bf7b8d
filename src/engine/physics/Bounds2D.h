#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// An axis-aligned box in world units.
struct Bounds2D {
    Vector2 center{};
    Vector2 extents{};  // half the size

    constexpr Vector2 Size() const { return extents * 2.0f; }
    constexpr Vector2 Min() const { return center - extents; }
    constexpr Vector2 Max() const { return center + extents; }
    constexpr bool Contains(Vector2 p) const {
        return p.x >= center.x - extents.x && p.x <= center.x + extents.x &&
               p.y >= center.y - extents.y && p.y <= center.y + extents.y;
    }
};

}  // namespace Engine
