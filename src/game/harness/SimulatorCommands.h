#pragma once

#include "engine/harness/ScriptRunner.h"

namespace Gorsefield {

// Commands that let one run play many independent drives, as the balance simulator does:
//   "load-profile FILE"  between drives (main menu or results): the profile file (XML or
//                        encrypted) replaces the player in memory and on the device, as a
//                        fresh start would load it, and its equipped club goes into play
//   "reseed SEED"        restarts the random sources the course draws from (the game's and
//                        the carts') as a launch with SEED (0 to 2^64 - 1) starts them
//   "skip-random N"      draws N numbers from the game's random source and drops them, for a
//                        run that must draw what a launch would have drawn meanwhile
//   "wait-frame-phase PERIOD PHASE"
//                        waits until the frame number modulo PERIOD is PHASE: 30 frames and
//                        50 fixed steps a second repeat every 3 frames, and a drive started on
//                        the same frame of that cycle flies the same steps
void AddSimulatorCommands(Engine::Harness::ScriptRunner& runner);

}  // namespace Gorsefield
