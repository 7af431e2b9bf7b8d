#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// Every tunable of the 2D world, with its unit. Tuning content overrides them at start-up.
struct PhysicsSettings {
    // World units/s²: Earth's gravity, a world unit taken as a metre.
    Vector2 gravity{0.0f, -9.81f};
    // A second gravity for an application's own aiming formulas; it moves nothing.
    Vector3 gravity3D{0.0f, -9.81f, 0.0f};
    // World units/s: impacts slower than this do not bounce.
    float bounceThreshold = 1.0f;
    int velocityIterations = 8;
    int positionIterations = 3;
};

}  // namespace Engine
