#include "engine/core/Runtime.h"
#include "game/scenes/SceneContent.h"

namespace Gorsefield {

void BuildGameplayScene(Engine::Runtime& runtime) {
    // The screens, the course and the round's managers join this scene as they are built.
    runtime.CreateObject("Gameplay");
}

}  // namespace Gorsefield
