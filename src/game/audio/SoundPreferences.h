#pragma once

#include "engine/core/Component.h"

namespace Gorsefield {

// Stores each of the music, sound and voice switches that is missing as on (1). Until a
// player first changes one, a missing switch would read as off and a new player would hear
// nothing.
void StoreMissingSoundPreferences();

// Runs the above as its scene starts, then sets the music to the stored value and the effects
// to full; the settings screen carries it, as its switches are the ones stored.
class SoundPreferencesDefaults : public Engine::Component {
protected:
    void Start() override;
};

}  // namespace Gorsefield
