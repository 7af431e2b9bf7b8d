#pragma once

#include "engine/harness/ScriptRunner.h"

namespace Gorsefield {

// "place-ball X Y [VX VY]": puts the ball at world (X, Y), optionally with a velocity, for
// scenario tests (a ball dropped over a hole, or a tee further down the course).
void AddBallCommands(Engine::Harness::ScriptRunner& runner);

}  // namespace Gorsefield
