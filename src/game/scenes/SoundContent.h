#pragma once

#include "engine/core/Runtime.h"

namespace Gorsefield {

// The "SoundManager" object of the gameplay scene: the manager with its music and voice
// sources and the sound list of the content folder.
void BuildSound(Engine::Runtime& runtime);

}  // namespace Gorsefield
