#pragma once

#include "engine/harness/ScriptRunner.h"

namespace Gorsefield {

// "place-cart DISTANCE": sends a cart from the pool onto the ground DISTANCE world units ahead
// of the ball's tee, for scenario tests (a cart waiting where the ball will come down).
void AddObstacleCommands(Engine::Harness::ScriptRunner& runner);

}  // namespace Gorsefield
