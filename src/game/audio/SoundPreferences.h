#pragma once

namespace Gorsefield {

// Stores each of the music, sound and voice switches that is missing as on (1). Until a
// player first changes one, a missing switch would read as off and a new player would hear
// nothing.
void StoreMissingSoundPreferences();

}  // namespace Gorsefield
