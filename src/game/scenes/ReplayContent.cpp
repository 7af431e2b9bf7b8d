/*
 * Puts the replay manager on a scene object of its own, named after it.
 */
#include "game/scenes/ReplayContent.h"

#include "engine/core/Runtime.h"
#include "game/services/EveryplayManager.h"

namespace Gorsefield {

void BuildReplays(Engine::Runtime& runtime) {
    runtime.CreateObject("EveryplayManager").AddComponent<EveryplayManager>();
}

}  // namespace Gorsefield
