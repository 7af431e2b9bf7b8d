#pragma once

#include "engine/math/Vector.h"

namespace Engine {

// Every tunable of the 2D world, with its unit. Tuning content overrides them at start-up.
struct PhysicsSettings {
    // World units/s². The game's units count as metres for gravity: the launch formula aims
    // for apex heights of 10-70 units, which Earth gravity reaches at 14-37 units/s, inside the
    // ball's vertical cap of 60.
    Vector2 gravity{0.0f, -9.81f};
    // Read by the launch formula only; it moves nothing.
    Vector3 gravity3D{0.0f, -9.81f, 0.0f};
    // World units/s: impacts slower than this do not bounce.
    float bounceThreshold = 1.0f;
    int velocityIterations = 8;
    int positionIterations = 3;
};

}  // namespace Engine
