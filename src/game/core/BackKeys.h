#pragma once

namespace Gorsefield {

// Whether a key that goes back went down this frame: Escape, or a gamepad's B, so a player
// with only a pad can close every screen and reach the quit question as with Escape.
bool BackKeyDown();

}  // namespace Gorsefield
