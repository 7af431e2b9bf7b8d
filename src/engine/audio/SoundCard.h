#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>

#include "engine/audio/MixRing.h"

namespace Engine {

// The sound card as SDL's audio output sees it, fed from a MixRing: OpenAL mixes on its
// loopback device, frame by frame, and the card plays exactly those samples, so whatever reads
// the mix (a recording) has what the player hears. SDL converts to the card's own format.
class SoundCard {
public:
    struct Config {
        int rate = 44100;
        int pieceFrames = 512;  // what the card asks for at a time (11.6 ms)
        MixRing::Config ring;
    };

    // Null with `error` set when SDL opens no audio output (no sound card, no sound server).
    static std::unique_ptr<SoundCard> Open(const Config& config, std::string& error);
    ~SoundCard();
    SoundCard(const SoundCard&) = delete;
    SoundCard& operator=(const SoundCard&) = delete;

    // Game thread: the frame's mix, interleaved stereo. Dropped while paused.
    void Play(std::span<const float> mix);
    // A paused card plays nothing and takes no mix; what it held plays when it resumes.
    void SetPaused(bool paused);

    const std::string& Driver() const { return driver_; }
    std::size_t QueuedFrames() const { return ring_.QueuedFrames(); }
    MixRing::Counts Counts() const { return ring_.GetCounts(); }

    struct Key {};
    SoundCard(Key, const Config& config);

private:
    static void Callback(void* self, std::uint8_t* stream, int bytes);

    MixRing ring_;
    std::uint32_t device_ = 0;
    std::string driver_;
    bool paused_ = false;
    bool started_ = false;
};

}  // namespace Engine
