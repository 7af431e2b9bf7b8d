#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Engine {

// Decoded sound: 16-bit samples, mono or stereo interleaved, at the file's own loudness (never
// normalised, so quiet and loud effects keep their balance). Shared and immutable once made.
// A clip from a file is checked when it is loaded but decoded when its samples are first
// needed: most of a game's sounds are not played in a given run, and decoding them all would
// be most of its start-up; a device may have them decoded ahead on a worker (ClipDecoder). A
// long one (music) is never decoded whole: the device streams it from its file.
class AudioClip {
public:
    // OGG Vorbis, WAV and the other formats libsndfile reads. A missing, unreadable or
    // unsupported file logs one line naming it and gives null: whoever plays it stays silent.
    // A file that goes bad after this gives no samples, logged once.
    static std::shared_ptr<const AudioClip> Load(const std::filesystem::path& file);
    // The same clip as Load for a plain mono or stereo Ogg Vorbis file, read from its pages
    // alone; null, and nothing logged, for anything Load would ask the decoder about. Any
    // thread.
    static std::shared_ptr<const AudioClip> LoadOggQuietly(const std::filesystem::path& file);
    // A clip a content file names: `relative` must stay inside `contentRoot`, symlinks
    // followed (ContentPath); one line and null otherwise.
    static std::shared_ptr<const AudioClip> LoadFromContent(
        const std::filesystem::path& contentRoot, const std::filesystem::path& relative);
    // For generated sounds and tests; null (logged) when the layout does not add up.
    static std::shared_ptr<const AudioClip> FromSamples(std::string name, int sampleRate,
                                                        int channels,
                                                        std::vector<std::int16_t> samples);

    const std::string& Name() const { return name_; }
    int SampleRate() const { return sampleRate_; }
    int Channels() const { return channels_; }
    // Sample frames (one value per channel each), as the file states them until decoded.
    std::size_t Frames() const { return frames_.load(std::memory_order_relaxed); }
    float Length() const { return static_cast<float>(Frames()) / static_cast<float>(sampleRate_); }
    // Decodes a file's clip on first use, or waits for a worker decoding it (game thread only:
    // the samples stay valid until ReleaseSamples, which is the game thread's too).
    const std::vector<std::int16_t>& Samples() const;
    bool Decoded() const;
    // Decodes a file's clip now, from any thread, unless it is decoded or was decoded once
    // before (a device then holds its copy): the bytes of samples it made, 0 when it made none.
    std::size_t DecodeAhead() const;
    // A file's clip gives its decoded samples back once a sound device holds its own copy;
    // they are decoded again if ever needed. Generated clips keep theirs.
    void ReleaseSamples() const;
    // The memory its samples take now.
    std::size_t HeldBytes() const;
    // Files this long or longer play from the file through a few small buffers instead of
    // one holding all their samples.
    static constexpr float kStreamSeconds = 10.0f;
    bool Streamed() const { return streamed_; }
    // The file a clip was loaded from; empty for generated clips.
    std::filesystem::path SourceFile() const;

private:
    struct Key {};  // only the factories above make clips, through make_shared

public:
    AudioClip(Key, std::string name, int sampleRate, int channels,
              std::vector<std::int16_t> samples)
        : name_(std::move(name)),
          sampleRate_(sampleRate),
          channels_(channels),
          frames_(samples.size() / static_cast<std::size_t>(channels)),
          samples_(std::move(samples)) {}
    AudioClip(Key, std::filesystem::path file, int sampleRate, int channels, std::size_t frames)
        : name_(file.stem().string()),
          sampleRate_(sampleRate),
          channels_(channels),
          frames_(frames),
          streamed_(Length() >= kStreamSeconds),
          file_(std::make_unique<std::filesystem::path>(std::move(file))) {}

private:
    // Decodes with `lock` held on entry and exit, released while the decoder runs.
    void DecodeHolding(std::unique_lock<std::mutex>& lock) const;

    std::string name_;
    int sampleRate_;
    int channels_;
    mutable std::atomic<std::size_t> frames_;
    bool streamed_ = false;
    // A worker may decode while the game thread asks: the fields below go with the mutex.
    mutable std::mutex mutex_;
    mutable std::condition_variable decodedSignal_;
    mutable bool decoding_ = false;
    mutable bool decodedOnce_ = false;
    mutable std::vector<std::int16_t> samples_;
    mutable std::unique_ptr<std::filesystem::path> file_;         // set until decoded
    mutable std::unique_ptr<std::filesystem::path> decodedFrom_;  // while decoded from a file
};

}  // namespace Engine
