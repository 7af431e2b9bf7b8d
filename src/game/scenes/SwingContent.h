#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Gorsefield {

// The swing: the round controller, the golfer at the tee in the world and the swing HUD (power
// meter and flag meter) under the canvas.
void BuildSwing(Engine::Runtime& runtime, Engine::GameObject& world, Engine::GameObject& canvas);

}  // namespace Gorsefield
