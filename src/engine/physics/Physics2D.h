#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "engine/math/Vector.h"

namespace Engine {

// Project-wide 2D physics settings of the current runtime. Without a runtime the getters give
// the defaults and the setters do nothing (with a warning).
class Physics2D {
public:
    static Vector2 Gravity();  // world units/s²
    static void SetGravity(Vector2 gravity);
    // The separate 3D gravity the launch formula reads; it moves no body.
    static Vector3 Gravity3D();
    static void SetGravity3D(Vector3 gravity);
    static float BounceThreshold();  // world units/s
    static void SetBounceThreshold(float unitsPerSecond);

    // Takes effect at the next step, for contacts already touching too.
    static void IgnoreLayerCollision(int a, int b, bool ignore = true);
    static bool GetIgnoreLayerCollision(int a, int b);
    // Names a layer slot (the defaults hold 0, 1, 2, 4 and 5).
    static bool SetLayerName(int layer, std::string_view name);
};

class LayerMask {
public:
    static int NameToLayer(std::string_view name);  // -1 when unnamed
    static std::string LayerToName(int layer);      // "" when unnamed
    // Bits of the named layers; unknown names add nothing.
    static std::uint32_t GetMask(std::initializer_list<std::string_view> names);
};

}  // namespace Engine
