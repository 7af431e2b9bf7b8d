#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"

namespace Gorsefield {

// The flight's HUD under the canvas, at the top centre clear of the ball and the lane warnings:
// the distance in the player's yards, the flight gauge beneath it and the slams left beside it.
void BuildFlightHud(Engine::Runtime& runtime, Engine::GameObject& canvas);

}  // namespace Gorsefield
