#pragma once

namespace Engine {

// Surface response of a collider. Box2D mixes two touching surfaces: friction as the geometric
// mean, bounciness as the larger of the two.
struct PhysicsMaterial2D {
    float friction = 0.4f;
    float bounciness = 0.0f;  // 0: no bounce, 1: the normal speed comes back whole
};

}  // namespace Engine
