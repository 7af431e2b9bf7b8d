/*
 * Fills in only the keys that are absent, so a switch the player has turned off stays off, and
 * saves once at the end if anything was added.
 */
#include "game/audio/SoundPreferences.h"

#include "engine/platform/PlayerPrefs.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

void StoreMissingSoundPreferences() {
    bool stored = false;
    for (const char* key :
         {TallowmereConstants::MUSIC_SETTINGS_VALUE, TallowmereConstants::SFX_SETTINGS_VALUE,
          TallowmereConstants::VOICE_OVER_SETTINGS_VALUE}) {
        if (Engine::PlayerPrefs::HasKey(key)) continue;
        Engine::PlayerPrefs::SetFloat(key, 1.0f);
        stored = true;
    }
    if (stored) Engine::PlayerPrefs::Save();
}

}  // namespace Gorsefield
