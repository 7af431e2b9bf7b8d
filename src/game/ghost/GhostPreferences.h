#pragma once

namespace Gorsefield {

// The player's switches for the best drive's ghost and for the assisted meter, kept in the
// preferences ("GhostBall", on unless turned off; "AssistMode", off unless turned on).
bool GhostBallShown();
void SetGhostBallShown(bool shown);
bool AssistModeOn();
void SetAssistModeOn(bool on);

}  // namespace Gorsefield
