#pragma once

namespace Gorsefield {

// Assist mode, for players who find the meter too quick: the needle sweeps at half speed and
// the perfect window is twice as wide. Kept in the preferences ("AssistMode", off unless
// turned on); assisted drives never set the profile's longest drive, and their records are
// kept apart from the others.
bool AssistModeOn();
void SetAssistModeOn(bool on);

inline constexpr float kAssistNeedleSpeedScale = 0.5f;
inline constexpr float kAssistPerfectWindowScale = 2.0f;

}  // namespace Gorsefield
