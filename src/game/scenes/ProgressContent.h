#pragma once

#include "engine/core/Runtime.h"

namespace Gorsefield {

// The managers of the player's progress: upgrade prices, bonus rewards, trophy statistics and
// the round recorder, on one object of the gameplay scene.
void BuildProgress(Engine::Runtime& runtime);

}  // namespace Gorsefield
