#pragma once

#include "engine/harness/Report.h"
#include "engine/harness/ScriptRunner.h"

namespace Gorsefield {

// Script commands for the network: "check-connection" starts a probe, "server-time" fetches
// the server time, "wait-network" waits until no probe, fetch or request is running, and
// "network-frames" writes the longest frame and poll so far (real milliseconds) and the count
// of frames over 50 ms to the report's "networkFrames".
void AddConnectionCommands(Engine::Harness::ScriptRunner& runner, Engine::Harness::Report& report);

}  // namespace Gorsefield
