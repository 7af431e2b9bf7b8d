/*
 * Turns the type text of a sound list entry into a SoundType; matching is case-sensitive, and
 * unknown text leaves `out` untouched.
 */
#include "game/audio/GameSound.h"

namespace Gorsefield {

bool ParseSoundType(std::string_view text, SoundType& out) {
    if (text == "Music") {
        out = SoundType::Music;
    } else if (text == "SFX") {
        out = SoundType::SFX;
    } else if (text == "VO") {
        out = SoundType::VO;
    } else {
        return false;
    }
    return true;
}

}  // namespace Gorsefield
