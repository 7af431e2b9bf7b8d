/*
 * Builds the engine's identity record anew on each call, so no caller shares state with another.
 */
#include "game/app/GameIdentity.h"

namespace Gorsefield {

Engine::AppIdentity GameIdentity() {
    return {.name = "gorsefield",
            .envPrefix = "GORSEFIELD_",
            .windowTitle = "Gorsefield",
            .sourceContent = GORSEFIELD_SOURCE_CONTENT_DIR,
            .sourceConfig = GORSEFIELD_SOURCE_CONFIG_DIR};
}

}  // namespace Gorsefield
