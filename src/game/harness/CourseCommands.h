#pragma once

#include "engine/harness/ScriptRunner.h"

namespace Gorsefield {

// "place-flag DISTANCE [rainbow]": puts a flag on the ground piece nearest DISTANCE internal
// yards from the tee, before the drive, for scenario tests (a hole where the ball will land).
void AddCourseCommands(Engine::Harness::ScriptRunner& runner);

}  // namespace Gorsefield
