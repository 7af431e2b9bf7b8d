#include "engine/audio/AudioClip.h"

#include <system_error>

#include "engine/audio/OggVorbisInfo.h"
#include "engine/audio/SoundFile.h"
#include "engine/platform/ContentPath.h"
#include "engine/platform/Log.h"

namespace Engine {

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    // Ogg Vorbis is checked from its pages; the decoder opens it when it is first played.
    std::error_code ec;
    if (std::filesystem::is_regular_file(file, ec)) {
        if (const auto ogg = ReadOggVorbisInfo(file); ogg && ogg->channels <= 2) {
            return std::make_shared<const AudioClip>(Key{}, file, ogg->sampleRate, ogg->channels,
                                                     static_cast<std::size_t>(ogg->frames));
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
    SndFile sf = OpenAsLoaded(file, channels, sampleRate, info);
    if (!sf) return samples;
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

const std::vector<std::int16_t>& AudioClip::Samples() const {
    if (!file_) return samples_;
    decodedFrom_ = std::move(file_);
    samples_ = DecodeFile(*decodedFrom_, channels_, sampleRate_);
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
    return samples_;
}

std::filesystem::path AudioClip::SourceFile() const {
    if (file_) return *file_;
    return decodedFrom_ ? *decodedFrom_ : std::filesystem::path{};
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
