/*
 * Opens sound files through libsndfile and returns an owning handle, or null after logging one
 * line. OpenAsLoaded builds on OpenPlayable, which logs its own refusals, so each failure is
 * reported once.
 */
#include "engine/audio/SoundFile.h"

#include <string>
#include <system_error>

#include "engine/platform/Log.h"

namespace Engine {

SndFile OpenPlayable(const std::filesystem::path& file, SF_INFO& info) {
    // A pipe or a device would stall or never end the read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("AUDIO - cannot read sound file " + file.string() + ": not a regular file");
        return nullptr;
    }
    // libsndfile looks at the format field even when opening for reading, so whatever the caller
    // left there must go first.
    info = {};
    SndFile sf(sf_open(file.c_str(), SFM_READ, &info));
    if (!sf) {
        Log::Error("AUDIO - cannot read sound file " + file.string() + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0) {
        Log::Error("AUDIO - sound file " + file.string() + " has " + std::to_string(info.channels) +
                   " channels and " + std::to_string(info.frames) +
                   " frames; only mono and stereo sounds play");
        // Returning null here destroys sf, which closes the file.
        return nullptr;
    }
    return sf;
}

SndFile OpenAsLoaded(const std::filesystem::path& file, int channels, int sampleRate,
                     SF_INFO& info) {
    SndFile sf = OpenPlayable(file, info);
    // Length is not compared: a file now 100 frames shorter still passes.
    if (sf && (info.channels != channels || info.samplerate != sampleRate)) {
        Log::Error("AUDIO - sound file " + file.string() + " changed since it was loaded; silent");
        return nullptr;
    }
    return sf;
}

}  // namespace Engine
