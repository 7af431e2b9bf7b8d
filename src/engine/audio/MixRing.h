#pragma once

#include <cstddef>
#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

namespace Engine {

// The mixed sound on its way from the game thread, which mixes a frame's worth at a time, to
// the sound card's thread, which plays it in small pieces: interleaved stereo floats, bounded.
// The mix runs `lead` frames ahead of the card right after each push. When the card finds the
// ring empty it plays silence, and the next push starts it at the lead again: topped up with
// silence, or with only its newest frames when it is longer. A push that would hold more than
// `most` drops the oldest sound back to the lead. Silence and drops are counted.
class MixRing {
public:
    struct Config {
        std::size_t leadFrames = 2940;  // two game frames at 30 a second, 44100 Hz
        std::size_t mostFrames = 5880;  // four
    };
    struct Counts {
        std::int64_t underruns = 0;  // times the card found too little
        std::int64_t padded = 0;     // frames of silence played in place of a mix
        std::int64_t dropped = 0;    // frames of mix thrown away unplayed
    };

    explicit MixRing(Config config);

    // Game thread.
    void Push(std::span<const float> interleaved);
    // The card's thread: fills `out` (interleaved) with the oldest frames, silence after them.
    void Pull(std::span<float> out);

    std::size_t QueuedFrames() const;
    Counts GetCounts() const;

private:
    void Append(std::span<const float> samples);
    void Discard(std::size_t frames);

    const Config config_;
    mutable std::mutex mutex_;
    std::vector<float> ring_;  // mostFrames of stereo
    std::size_t head_ = 0;     // first queued sample
    std::size_t size_ = 0;     // queued samples
    bool dry_ = true;
    Counts counts_;
};

}  // namespace Engine
