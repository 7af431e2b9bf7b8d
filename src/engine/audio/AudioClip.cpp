#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <system_error>

#include "engine/platform/ContentPath.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    // A pipe or a device would stall or never end the read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("AUDIO - cannot read sound file " + file.string() + ": not a regular file");
        return nullptr;
    }
    SF_INFO info{};
    std::unique_ptr<SNDFILE, SndFileCloser> sf(sf_open(file.c_str(), SFM_READ, &info));
    if (!sf) {
        Log::Error("AUDIO - cannot read sound file " + file.string() + ": " + sf_strerror(nullptr));
        return nullptr;
    }
    if (info.channels < 1 || info.channels > 2 || info.samplerate <= 0 || info.frames <= 0) {
        Log::Error("AUDIO - sound file " + file.string() + " has " + std::to_string(info.channels) +
                   " channels and " + std::to_string(info.frames) +
                   " frames; only mono and stereo sounds play");
        return nullptr;
    }
    // Read as shorts with the library's fixed scale: no SFC_SET_SCALE_FLOAT_INT_READ, which
    // would stretch every clip to full scale.
    std::vector<std::int16_t> samples(static_cast<std::size_t>(info.frames) *
                                      static_cast<std::size_t>(info.channels));
    const sf_count_t read = sf_readf_short(sf.get(), samples.data(), info.frames);
    if (read <= 0) {
        Log::Error("AUDIO - sound file " + file.string() +
                   " has no readable samples: " + sf_strerror(sf.get()));
        return nullptr;
    }
    samples.resize(static_cast<std::size_t>(read) * static_cast<std::size_t>(info.channels));
    return std::make_shared<const AudioClip>(Key{}, file.stem().string(), info.samplerate,
                                             info.channels, std::move(samples));
}

std::shared_ptr<const AudioClip> AudioClip::LoadFromContent(
    const std::filesystem::path& contentRoot, const std::filesystem::path& relative) {
    std::string error;
    const auto file = ContentPath::Resolve(contentRoot, relative, error);
    if (!file) {
        Log::Error("AUDIO - sound file " + error + "; left out");
        return nullptr;
    }
    return Load(*file);
}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, int sampleRate,
                                                        int channels,
                                                        std::vector<std::int16_t> samples) {
    if (channels < 1 || channels > 2 || sampleRate <= 0 || samples.empty() ||
        samples.size() % static_cast<std::size_t>(channels) != 0) {
        Log::Error("AUDIO - sound \"" + name +
                   "\" is not mono or stereo samples at a positive rate");
        return nullptr;
    }
    return std::make_shared<const AudioClip>(Key{}, std::move(name), sampleRate, channels,
                                             std::move(samples));
}

}  // namespace Engine
