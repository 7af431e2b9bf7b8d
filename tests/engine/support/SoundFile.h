#pragma once

#include <sndfile.h>

#include <cstdint>
#include <filesystem>
#include <vector>

namespace Testing {

// Writes mono 16-bit samples as a sound file of the given libsndfile format; false (with
// libsndfile's reason in `error`) when the file cannot be made.
inline bool WriteMonoSound(const std::filesystem::path& file, int format, int sampleRate,
                           const std::vector<std::int16_t>& samples, const char** error = nullptr) {
    SF_INFO info{};
    info.samplerate = sampleRate;
    info.channels = 1;
    info.format = format;
    SNDFILE* f = sf_open(file.c_str(), SFM_WRITE, &info);
    if (!f) {
        if (error) *error = sf_strerror(nullptr);
        return false;
    }
    sf_writef_short(f, samples.data(), static_cast<sf_count_t>(samples.size()));
    sf_close(f);
    return true;
}

}  // namespace Testing
