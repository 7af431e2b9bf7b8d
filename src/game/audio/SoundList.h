#pragma once

#include <filesystem>
#include <vector>

#include "game/audio/GameSound.h"

namespace Gorsefield {

// The sound list of the content folder: tuning/sounds.json, in the order a round first plays
// its sounds, which is the order their clips are decoded ahead (SoundManager::SetSoundsList).
std::filesystem::path SoundListFile();

// Reads a sound list (an array of {"name", "type": "SFX"|"Music"|"VO", "loop", "clips": [...]},
// clip paths relative to `contentRoot`, and "preload": false for a sound seldom played) and loads
// its clips. An unreadable file gives an empty list; a bad entry or clip is left out. Each problem
// logs one line; the rest still plays.
std::vector<GameSound> LoadSoundList(const std::filesystem::path& file,
                                     const std::filesystem::path& contentRoot);

}  // namespace Gorsefield
