#pragma once

#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "game/audio/GameSound.h"

namespace Gorsefield {

// The sound list of the content folder: tuning/sounds.json, in the order a round first plays
// its sounds, which is the order their clips are decoded ahead (SoundManager::SetSoundsList).
std::filesystem::path SoundListFile();

// Reads a sound list (an array of {"name", "type": "SFX"|"Music"|"VO", "loop", "clips": [...]},
// clip paths relative to `contentRoot`, and "preload": false for a sound seldom played) and loads
// its clips. An unreadable file gives an empty list; a bad entry or clip is left out. Each problem
// logs one line; the rest still plays.
// Clips loaded before the list is, by the path the list names them with, one for each time it
// does.
using LoadedClips =
    std::map<std::filesystem::path, std::deque<std::shared_ptr<const Engine::AudioClip>>>;

// With `ahead`, a clip found there is taken from it instead of being loaded again.
std::vector<GameSound> LoadSoundList(const std::filesystem::path& file,
                                     const std::filesystem::path& contentRoot,
                                     LoadedClips* ahead = nullptr);

// The clips of a sound list that load without a word (plain Ogg Vorbis files inside the
// content folder), for LoadSoundList, from any thread; the others are left for it to load, and
// to log, as it always does. Nothing is logged here.
LoadedClips LoadSoundListClipsQuietly(const std::filesystem::path& file,
                                      const std::filesystem::path& contentRoot);

}  // namespace Gorsefield
