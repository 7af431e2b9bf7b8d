/*
 * Maps each drive outcome to its fixed text, with "normal" as the answer for a number that matches
 * no enumerator.
 */
#include "game/course/BallStoppedState.h"

namespace Gorsefield {

const char* ToString(BallStoppedState state) {
    switch (state) {
        // The switch has no default, so a compiler that warns about unhandled enumerators can
        // point out a newly added outcome.
        case BallStoppedState::normal:
            return "normal";
        case BallStoppedState::plugged:
            return "plugged";
        case BallStoppedState::holed:
            return "holed";
        case BallStoppedState::dunked:
            return "dunked";
        case BallStoppedState::slamDunked:
            return "slamDunked";
        case BallStoppedState::bounceOut:
            return "bounceOut";
        case BallStoppedState::trickShot:
            return "trickShot";
        case BallStoppedState::bounceOutHoled:
            return "bounceOutHoled";
        case BallStoppedState::closeCall:
            return "closeCall";
    }
    return "normal";
}

}  // namespace Gorsefield
