#include "engine/audio/AudioClip.h"

#include <algorithm>
#include <system_error>

#include "engine/audio/OggVorbisInfo.h"
#include "engine/audio/SoundFile.h"
#include "engine/platform/ContentPath.h"
#include "engine/platform/Log.h"

namespace Engine {

std::shared_ptr<const AudioClip> AudioClip::LoadOggQuietly(const std::filesystem::path& file) {
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return nullptr;
    const auto ogg = ReadOggVorbisInfo(file);
    if (!ogg || ogg->channels > 2) return nullptr;
    return std::make_shared<const AudioClip>(Key{}, file, ogg->sampleRate, ogg->channels,
                                             static_cast<std::size_t>(ogg->frames));
}

std::shared_ptr<const AudioClip> AudioClip::Load(const std::filesystem::path& file) {
    // Ogg Vorbis is checked from its pages; the decoder opens it when it is first played.
    if (auto clip = LoadOggQuietly(file)) return clip;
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
    // would stretch every clip to full scale. Into a buffer of the stated length, so a clip
    // costs its own size and no more; on in pieces until the end, because a damaged file may
    // state a length it does not have (even "unknown", the largest count there is).
    constexpr std::size_t kPiece = 1 << 16;
    constexpr std::size_t kMaxFrames = std::size_t{48000} * 60 * 30;  // half an hour
    const auto ch = static_cast<std::size_t>(channels);
    std::size_t stated = info.frames > 0 && static_cast<std::size_t>(info.frames) <= kMaxFrames
                             ? static_cast<std::size_t>(info.frames)
                             : 0;
    samples.reserve(stated * ch);
    std::size_t frames = 0;
    while (frames < stated) {
        const std::size_t want = std::min(kPiece, stated - frames);
        samples.resize((frames + want) * ch);  // within the reserve: never moved
        const sf_count_t read =
            sf_readf_short(sf.get(), samples.data() + frames * ch, static_cast<sf_count_t>(want));
        if (read <= 0) break;
        frames += static_cast<std::size_t>(read);
    }
    samples.resize(frames * ch);
    // Past the stated length (a piece at a time, through a scratch piece so that a file true
    // to its length never grows the buffer).
    std::vector<std::int16_t> piece;
    while (frames == stated && frames < kMaxFrames) {
        piece.resize(kPiece * ch);
        const sf_count_t read = sf_readf_short(sf.get(), piece.data(), kPiece);
        if (read <= 0) break;
        samples.insert(
            samples.end(), piece.begin(),
            piece.begin() + static_cast<std::ptrdiff_t>(read) * static_cast<std::ptrdiff_t>(ch));
        frames += static_cast<std::size_t>(read);
        stated = frames;
    }
    if (frames == 0) {
        Log::Error("AUDIO - sound file " + file.string() +
                   " has no readable samples: " + sf_strerror(sf.get()));
    }
    // Only a file longer or shorter than it says leaves room over.
    if (samples.capacity() != samples.size()) samples.shrink_to_fit();
    return samples;
}

}  // namespace

void AudioClip::DecodeHolding(std::unique_lock<std::mutex>& lock) const {
    decodedFrom_ = std::move(file_);
    decoding_ = true;
    const std::filesystem::path from = *decodedFrom_;
    lock.unlock();
    std::vector<std::int16_t> samples = DecodeFile(from, channels_, sampleRate_);
    lock.lock();
    samples_ = std::move(samples);
    frames_ = samples_.size() / static_cast<std::size_t>(channels_);
    decoding_ = false;
    decodedOnce_ = true;
    decodedSignal_.notify_all();
}

const std::vector<std::int16_t>& AudioClip::Samples() const {
    std::unique_lock lock(mutex_);
    // A worker already on it: wait for this clip alone rather than decode it twice.
    decodedSignal_.wait(lock, [this] { return !decoding_; });
    if (file_) DecodeHolding(lock);
    return samples_;
}

bool AudioClip::Decoded() const {
    const std::lock_guard lock(mutex_);
    return !file_ && !decoding_;
}

std::size_t AudioClip::HeldBytes() const {
    const std::lock_guard lock(mutex_);
    return samples_.capacity() * sizeof(std::int16_t);
}

std::size_t AudioClip::DecodeAhead() const {
    std::unique_lock lock(mutex_);
    if (!file_ || decoding_ || decodedOnce_) return 0;
    DecodeHolding(lock);
    return samples_.size() * sizeof(std::int16_t);
}

std::filesystem::path AudioClip::SourceFile() const {
    const std::lock_guard lock(mutex_);
    if (file_) return *file_;
    return decodedFrom_ ? *decodedFrom_ : std::filesystem::path{};
}

void AudioClip::ReleaseSamples() const {
    const std::lock_guard lock(mutex_);
    if (decoding_ || !decodedFrom_ || samples_.empty()) return;
    file_ = std::move(decodedFrom_);
    // Not `samples_ = {}`: that is an empty initializer list, which keeps the memory.
    std::vector<std::int16_t>().swap(samples_);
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
