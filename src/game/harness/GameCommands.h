#pragma once

#include "engine/harness/ScriptRunner.h"

namespace Gorsefield {

// The script commands that know the game: "wait-state STATE" and "press OBJECT-NAME".
void AddGameCommands(Engine::Harness::ScriptRunner& runner);

}  // namespace Gorsefield
