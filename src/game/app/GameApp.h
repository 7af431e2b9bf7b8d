#pragma once

#include "game/app/LaunchOptions.h"

namespace Gorsefield {

// Exit statuses of the game program.
inline constexpr int kExitOk = 0;
inline constexpr int kExitScriptFailed = 1;  // a script command failed or timed out
inline constexpr int kExitBadInput = 2;      // bad command line, missing or malformed file

// Runs the whole game: start-up scene, gameplay, the harness when a script or report is
// asked for. Returns the exit status. Tests run it in-process.
int RunGame(const LaunchOptions& options);

}  // namespace Gorsefield
