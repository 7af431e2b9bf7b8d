#pragma once

#include <sndfile.h>

#include <filesystem>
#include <memory>

namespace Engine {

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

using SndFile = std::unique_ptr<SNDFILE, SndFileCloser>;

// Opens a sound file that plays: a regular file, mono or stereo, with frames at a positive
// rate. Logs one line naming the file and gives null otherwise.
SndFile OpenPlayable(const std::filesystem::path& file, SF_INFO& info);

// OpenPlayable, and the file still has the layout it was loaded with (logged otherwise).
SndFile OpenAsLoaded(const std::filesystem::path& file, int channels, int sampleRate,
                     SF_INFO& info);

}  // namespace Engine
