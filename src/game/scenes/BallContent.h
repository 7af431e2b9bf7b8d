#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/scenes/SwingContent.h"

namespace Gorsefield {

// The ball on its tee at the golfer's feet, with its flames, plugged marker and trail, the
// game's physics layers and the world's gravity from the ball tuning. Build after the swing,
// whose golfer the ball is placed by. Until the course lays its fairway, a plain static strip
// ("TestGround") is the ground under it; the course is handed it to take away.
struct BallParts {
    Engine::GameObject* ball = nullptr;
    Engine::GameObject* standInGround = nullptr;
};
BallParts BuildBall(Engine::Runtime& runtime, Engine::GameObject& world, const SwingParts& swing);

}  // namespace Gorsefield
