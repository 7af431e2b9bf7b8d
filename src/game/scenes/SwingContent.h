#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Gorsefield {

// The swing: the round controller, the golfer at the tee in the world and the swing HUD (power
// meter and flag meter) under the canvas.
// Returns what the builders after it place by: the golfer and his tee stand-in's ball (null
// when its picture is not drawn).
struct SwingParts {
    Engine::GameObject* golfer = nullptr;
    Engine::GameObject* standInBall = nullptr;
};
SwingParts BuildSwing(Engine::Runtime& runtime, Engine::GameObject& world,
                      Engine::GameObject& canvas);

}  // namespace Gorsefield
