#include "engine/audio/AudioClip.h"

#include <sndfile.h>

#include <future>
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
        if (const auto ogg = ReadOggVorbisInfo(file); ogg && ogg->channels <= 2) {
            auto clip = std::make_shared<const AudioClip>(
                Key{}, file, ogg->sampleRate, ogg->channels, static_cast<std::size_t>(ogg->frames));
            // A long sound (music) takes long to decode, and plays first: its own thread
            // decodes it while the rest of the game loads.
            if (clip->Length() >= kDecodeAheadSeconds) clip->DecodeAhead();
            return clip;
        }
    }
    SF_INFO info;
    if (!OpenPlayable(file, info)) return nullptr;
    return std::make_shared<const AudioClip>(Key{}, file, info.samplerate, info.channels,
                                             static_cast<std::size_t>(info.frames));
}

namespace {

// The whole file as 16-bit samples; empty (logged) when it no longer reads as it did.
std::vector<std::int16_t> DecodeFile(const std::filesystem::path& file, int channels,
                                     int sampleRate) {
    std::vector<std::int16_t> samples;
    SF_INFO info;
    SndFile sf = OpenPlayable(file, info);
    if (!sf) return samples;
    if (info.channels != channels || info.samplerate != sampleRate) {
        Log::Error("AUDIO - sound file " + file.string() + " changed since it was loaded; silent");
        return samples;
    }
    // Read as shorts with the library's fixed scale: no SFC_SET_SCALE_FLOAT_INT_READ, which
    // would stretch every clip to full scale. In pieces until the end: a damaged file may state
    // a length it does not have (even "unknown", the largest count there is).
    constexpr sf_count_t kPiece = 1 << 16;
    constexpr std::size_t kMaxFrames = std::size_t{48000} * 60 * 30;  // half an hour
    const auto ch = static_cast<std::size_t>(channels);
    if (info.frames > 0 && static_cast<std::size_t>(info.frames) <= kMaxFrames)
        samples.reserve(static_cast<std::size_t>(info.frames) * ch);
    std::size_t frames = 0;
    while (frames < kMaxFrames) {
        samples.resize((frames + kPiece) * ch);
        const sf_count_t read = sf_readf_short(sf.get(), samples.data() + frames * ch, kPiece);
        if (read <= 0) break;
        frames += static_cast<std::size_t>(read);
    }
    samples.resize(frames * ch);
    if (frames == 0) {
        Log::Error("AUDIO - sound file " + file.string() +
                   " has no readable samples: " + sf_strerror(sf.get()));
    }
    samples.shrink_to_fit();
    return samples;
}

}  // namespace

void AudioClip::DecodeAhead() const {
    if (!file_ || ahead_.valid()) return;
    ahead_ = std::async(std::launch::async, DecodeFile, *file_, channels_, sampleRate_);
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (!file_) return samples_;
    decodedFrom_ = std::move(file_);
    samples_ = ahead_.valid() ? ahead_.get() : DecodeFile(*decodedFrom_, channels_, sampleRate_);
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
