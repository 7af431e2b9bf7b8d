#pragma once

#include "engine/harness/ScriptRunner.h"

namespace Gorsefield {

// "stop-meter ERROR": waits until the power meter takes a stop, then stops the needle ERROR
// (a signed fraction of the arc, -1 to 1) away from the target, as a tap at that moment would.
// The balance simulator plays its skill models through it.
void AddMeterCommands(Engine::Harness::ScriptRunner& runner);

}  // namespace Gorsefield
