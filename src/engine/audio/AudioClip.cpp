#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <system_error>

#include "engine/audio/OggVorbisInfo.h"
#include "engine/platform/ContentPath.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

struct SndFileCloser {
    void operator()(SNDFILE* f) const { sf_close(f); }
};

using SndFile = std::unique_ptr<SNDFILE, SndFileCloser>;

// Opens a sound file that plays: mono or stereo with frames at a positive rate. Logs and gives
// null otherwise.
SndFile OpenPlayable(const std::filesystem::path& file, SF_INFO& info) {
    // A pipe or a device would stall or never end the read.
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) {
        Log::Error("AUDIO - cannot read sound file " + file.string() + ": not a regular file");
        return nullptr;
    }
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
        return nullptr;
    }
    return sf;
}

}  // namespace

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    // Ogg Vorbis is checked from its pages; the decoder opens it when it is first played.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        if (const auto ogg = ReadOggVorbisInfo(file); ogg && ogg->channels <= 2)
            return std::make_shared<const AudioClip>(Key{}, file, ogg->sampleRate, ogg->channels,
                                                     static_cast<std::size_t>(ogg->frames));
    }
    SF_INFO info;
    if (!OpenPlayable(file, info)) return nullptr;
    return std::make_shared<const AudioClip>(Key{}, file, info.samplerate, info.channels,
                                             static_cast<std::size_t>(info.frames));
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (!file_) return samples_;
    decodedFrom_ = std::move(file_);
    const std::filesystem::path* file = decodedFrom_.get();
    SF_INFO info;
    SndFile sf = OpenPlayable(*file, info);
    if (!sf) {
        frames_ = 0;
        return samples_;
    }
    if (info.channels != channels_ || info.samplerate != sampleRate_) {
        Log::Error("AUDIO - sound file " + file->string() + " changed since it was loaded; silent");
        frames_ = 0;
        return samples_;
    }
    // Read as shorts with the library's fixed scale: no SFC_SET_SCALE_FLOAT_INT_READ, which
    // would stretch every clip to full scale. In pieces until the end: a damaged file may state
    // a length it does not have (even "unknown", the largest count there is).
    constexpr sf_count_t kPiece = 1 << 16;
    constexpr std::size_t kMaxFrames = std::size_t{48000} * 60 * 30;  // half an hour
    if (info.frames > 0 && static_cast<std::size_t>(info.frames) <= kMaxFrames)
        samples_.reserve(static_cast<std::size_t>(info.frames) *
                         static_cast<std::size_t>(channels_));
    std::size_t frames = 0;
    while (frames < kMaxFrames) {
        samples_.resize((frames + kPiece) * static_cast<std::size_t>(channels_));
        const sf_count_t read = sf_readf_short(
            sf.get(), samples_.data() + frames * static_cast<std::size_t>(channels_), kPiece);
        if (read <= 0) break;
        frames += static_cast<std::size_t>(read);
    }
    samples_.resize(frames * static_cast<std::size_t>(channels_));
    if (frames == 0) {
        Log::Error("AUDIO - sound file " + file->string() +
                   " has no readable samples: " + sf_strerror(sf.get()));
    }
    samples_.shrink_to_fit();
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
    return samples_;
}

void AudioClip::ReleaseSamples() const {
    if (!decodedFrom_ || samples_.empty()) return;
    file_ = std::move(decodedFrom_);
    samples_ = {};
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
