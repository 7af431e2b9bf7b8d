/*
 * Loads one sound list's clips in the background. Begin hands the paths to the waiting thread, Run
 * loads without holding the lock, and Take waits for the result and moves it out. The mutex guards
 * the shared state, and one condition variable announces begin, stop and done.
 */
#include "game/audio/SoundListAhead.h"

#include <utility>

namespace Gorsefield {

SoundListAhead::SoundListAhead() : thread_([this] { Run(); }) {}

SoundListAhead::~SoundListAhead() {
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    thread_.join();
}

void SoundListAhead::Begin(std::filesystem::path file, std::filesystem::path contentRoot) {
    {
        const std::lock_guard lock(mutex_);
        if (file_) return;
        file_ = std::move(file);
        contentRoot_ = std::move(contentRoot);
    }
    changed_.notify_all();
}

void SoundListAhead::Run() {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopping_ || file_.has_value(); });
    // Only a stop without a Begin ends here; once Begin has named a file, the load runs through
    // and the destructor waits for it.
    if (!file_) return;
    const std::filesystem::path file = *file_;
    const std::filesystem::path root = contentRoot_;
    lock.unlock();
    LoadedClips clips = LoadSoundListClipsQuietly(file, root);
    lock.lock();
    clips_ = std::move(clips);
    done_ = true;
    changed_.notify_all();
}

LoadedClips SoundListAhead::Take(const std::filesystem::path& file,
                                 const std::filesystem::path& contentRoot) {
    std::unique_lock lock(mutex_);
    // This comes before the wait because without a Begin nothing would ever set done_.
    if (taken_ || !file_ || *file_ != file || contentRoot_ != contentRoot) return {};
    changed_.wait(lock, [this] { return done_; });
    taken_ = true;
    return std::move(clips_);
}

}  // namespace Gorsefield
