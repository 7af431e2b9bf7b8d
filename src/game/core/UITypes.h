#pragma once

#include <cstdint>

namespace Gorsefield {

// The gameplay HUDs; stored as a 32-bit integer.
enum class UITypes : std::int32_t {
    GameplaySwing = 0,
    GameplayBall = 1,
    GameplayPutt = 2,
};

}  // namespace Gorsefield
