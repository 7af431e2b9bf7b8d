/*
 * Stores the assist mode switch as an integer preference; anything but 0 reads as on.
 */
#include "game/swing/AssistMode.h"

#include "engine/platform/PlayerPrefs.h"

namespace Gorsefield {

bool AssistModeOn() {
    return Engine::PlayerPrefs::GetInt("AssistMode", 0) != 0;
}

void SetAssistModeOn(bool on) {
    Engine::PlayerPrefs::SetInt("AssistMode", on ? 1 : 0);
}

}  // namespace Gorsefield
