#pragma once

#include <condition_variable>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>

#include "engine/core/Subsystem.h"
#include "game/audio/SoundList.h"

namespace Gorsefield {

// The sound list's clips, loaded on a thread of their own while the game starts: resolving
// each clip's path and reading its Ogg pages was most of the gameplay scene's sound set-up on
// the game thread. The thread is started before anything else loads a library (starting one
// then waits for the load) and waits for Begin, once the content folder is known. The clips it
// could not load quietly are loaded, and logged, by LoadSoundList as before, so what the game
// holds and logs is the same either way.
class SoundListAhead : public Engine::Subsystem {
public:
    SoundListAhead();
    ~SoundListAhead() override;
    SoundListAhead(const SoundListAhead&) = delete;
    SoundListAhead& operator=(const SoundListAhead&) = delete;

    void Begin(std::filesystem::path file, std::filesystem::path contentRoot);
    // Waits for the clips of this list and folder; none when Begin named others, was never
    // called, or they were taken already.
    LoadedClips Take(const std::filesystem::path& file, const std::filesystem::path& contentRoot);

private:
    void Run();

    std::mutex mutex_;
    std::condition_variable changed_;
    std::optional<std::filesystem::path> file_;
    std::filesystem::path contentRoot_;
    bool stopping_ = false;
    bool done_ = false;
    bool taken_ = false;
    LoadedClips clips_;
    std::thread thread_;  // last: it starts once everything it reads is made
};

}  // namespace Gorsefield
