/*
 * Keeps the ghost switch as an integer preference, where any nonzero value reads as shown.
 */
#include "game/ghost/GhostPreferences.h"

#include "engine/platform/PlayerPrefs.h"

namespace Gorsefield {

bool GhostBallShown() {
    return Engine::PlayerPrefs::GetInt("GhostBall", 1) != 0;
}

void SetGhostBallShown(bool shown) {
    Engine::PlayerPrefs::SetInt("GhostBall", shown ? 1 : 0);
}

}  // namespace Gorsefield
