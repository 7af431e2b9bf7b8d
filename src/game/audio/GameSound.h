#pragma once

#include <memory>
#include <string_view>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/audio/SoundName.h"

namespace Gorsefield {

// How a sound is switched on and off by the player's preferences.
enum class SoundType : std::int32_t { Music = 0, SFX = 1, VO = 2 };

// One entry of the sound list: a clip is picked at random from `clips` each time it plays.
struct GameSound {
    std::vector<std::shared_ptr<const Engine::AudioClip>> clips;
    SoundName name = SoundName::MUSIC_MAIN_MENU;
    SoundType type = SoundType::SFX;
    bool loop = false;
    // Its effect clips are decoded ahead, before anything plays them; sounds a round seldom
    // plays are left to their first play, so the device holds no copy of them until then.
    bool preload = true;
};

bool ParseSoundType(std::string_view text, SoundType& out);

}  // namespace Gorsefield
