#pragma once

#include <cstdint>

namespace Gorsefield {

// How a drive ended, judged once the ball has settled.
enum class BallStoppedState : std::int32_t {
    normal = 0,
    plugged = 1,
    holed = 2,
    dunked = 3,
    slamDunked = 4,
    bounceOut = 5,
    trickShot = 6,
    bounceOutHoled = 7,
    closeCall = 8,
};

// The outcome's own name ("slamDunked"), as analytics and the harness report write it.
const char* ToString(BallStoppedState state);

}  // namespace Gorsefield
