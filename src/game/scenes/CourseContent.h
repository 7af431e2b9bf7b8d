#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/scenes/BallContent.h"
#include "game/scenes/SwingContent.h"

namespace Gorsefield {

// The course: flag manager, fairway with flag pieces, background layers, previous-best sign,
// camera follow with its wall and kill box, and the ball's shadow. Built after the ball.
// What the builders after it need of the course.
struct CourseParts {
    float groundTop = 0.0f;  // the height of the fairway's surface
};
// It takes the ball's stand-in ground away and places the sign and the shadow by the ball and
// the sprite fitting by the golfer.
CourseParts BuildCourse(Engine::Runtime& runtime, Engine::GameObject& world,
                        Engine::GameObject& camera, Engine::GameObject& canvas,
                        const SwingParts& swing, const BallParts& ball);

}  // namespace Gorsefield
