#pragma once

namespace Gorsefield {

// The player's switch for the best drive's ghost, kept in the preferences ("GhostBall", on
// unless turned off).
bool GhostBallShown();
void SetGhostBallShown(bool shown);

}  // namespace Gorsefield
