#pragma once

#include <AL/alc.h>

#include <cstdint>
#include <future>
#include <map>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioStream.h"
#include "engine/audio/ClipDecoder.h"
#include "engine/audio/SoundCard.h"

namespace Engine {

// The OpenAL Soft output and its voices (one OpenAL source each). OpenAL Soft's loopback
// device mixes, frame by frame, only when asked, so headless runs and tests hear exactly the
// same thing every time. Loopback keeps that mix; Speakers also hands it to the sound card
// (through SDL's audio output), so the mix read back is what the player hears; None is
// silence when even the loopback device is unavailable. Every call makes this device's context
// current first, so several runtimes can each own one.
class AudioDevice {
public:
    enum class Kind { None, Speakers, Loopback };
    enum class State { Stopped, Playing, Paused };
    using VoiceId = std::uint32_t;  // 0 is no voice

    // Speakers fall back to the loopback device (no sound card), which falls back to None.
    static std::shared_ptr<AudioDevice> Open(Kind wanted, int loopbackRate = 44100);
    // Open in two halves: OpenAL Soft readies all its voices as the loopback device opens
    // (milliseconds), which a thread of its own can do while the game starts; the sound card
    // (Speakers) is then opened by OpenCard on the thread that plays. Without a loopback device
    // OpenCard does nothing.
    static std::shared_ptr<AudioDevice> OpenLoopback(Kind wanted, int loopbackRate = 44100);
    static std::future<std::shared_ptr<AudioDevice>> OpenLoopbackInBackground(
        Kind wanted, int loopbackRate = 44100);
    void OpenCard();
    // How far the mix runs ahead of the sound card right after a frame's mix, and the most it
    // may (beyond it the oldest sound is dropped): two and four frames of a game at 30 a second.
    static constexpr double kCardLeadSeconds = 2.0 / 30.0;
    static constexpr double kCardMostSeconds = 4.0 / 30.0;

    struct Key {};
    explicit AudioDevice(Key) {}
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;
    ~AudioDevice();

    Kind GetKind() const { return kind_; }
    int SampleRate() const { return rate_; }

    // 0 when no more sources can be made (logged once); such a voice stays silent.
    VoiceId CreateVoice();
    void DestroyVoice(VoiceId voice);

    // Has the clip decoded on a worker now, so its first play finds the samples ready and only
    // copies them to the device (a play that comes first waits for that clip alone). Nothing
    // for streamed or generated clips, or without a mix.
    void Preload(const std::shared_ptr<const AudioClip>& clip);
    // Blocks until the worker has decoded every clip asked for so far and copies them all to
    // the device now.
    void FinishPreloads();
    // Has a streamed clip (music) read ahead from its start now, on a reader of its own, so its
    // first play queues at once instead of waiting for the first seconds' decode. Held for that
    // play; nothing for other clips, or without a mix.
    void Prestream(const std::shared_ptr<const AudioClip>& clip);
    // Whether OpenAL holds the clip's samples (played or preloaded, and still held by someone).
    bool HoldsCopyOf(const AudioClip& clip) const;

    // Plays the clip from its start at game time `startAt` (at the next Advance that reaches
    // it; now or earlier starts at once). While the listener is paused it waits for Resume.
    void Play(VoiceId voice, std::shared_ptr<const AudioClip> clip, double startAt, double now);
    void Stop(VoiceId voice);
    // Waiting for its start counts as playing, as a pause by the listener does.
    bool IsPlaying(VoiceId voice) const;
    // Seconds into the clip.
    float Offset(VoiceId voice) const;
    void SetGain(VoiceId voice, float gain);
    void SetPitch(VoiceId voice, float pitch);
    void SetLooping(VoiceId voice, bool loop);

    void SetListenerGain(float gain);
    float ListenerGain() const { return listenerGain_; }
    // Pauses every voice, and holds voices started meanwhile, until resumed.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // Starts voices that are due by `now`; the loopback device also mixes up to `now`, each
    // delayed voice from its own sample on.
    void Advance(double now);
    // Loopback and Speakers: what the last Advance mixed, interleaved stereo floats.
    const std::vector<float>& LastMix() const { return mix_; }
    bool Mixes() const { return kind_ != Kind::None; }
    // Speakers: the sound card's side (null for the other kinds).
    const SoundCard* Card() const { return card_.get(); }

private:
    struct Voice {
        unsigned source = 0;
        std::shared_ptr<const AudioClip> clip;
        double startAt = -1.0;  // waiting to start when >= 0
        bool held = false;      // stopped by the listener's pause, resumes with it
        bool loop = false;
        std::unique_ptr<AudioStream> stream;  // while a streamed clip is on the source
    };

    bool MakeCurrent() const;
    unsigned BufferFor(const std::shared_ptr<const AudioClip>& clip);
    std::size_t TakePreloaded();  // how many clips it copied
    void Start(Voice& v);
    void MixTo(double time);
    void RefillStreams();
    void Detach(Voice& v);
    Voice* Find(VoiceId voice);
    const Voice* Find(VoiceId voice) const;

    Kind kind_ = Kind::None;
    int rate_ = 0;
    ALCdevice* device_ = nullptr;
    ALCcontext* context_ = nullptr;
    std::map<VoiceId, Voice> voices_;
    VoiceId lastVoice_ = 0;
    struct Buffer {
        std::weak_ptr<const AudioClip> clip;
        unsigned id = 0;
    };
    std::map<const AudioClip*, Buffer> buffers_;
    float listenerGain_ = 1.0f;
    bool paused_ = false;
    bool warnedSources_ = false;
    std::int64_t mixed_ = 0;  // sample frames mixed so far
    bool mixStarted_ = false;
    std::vector<float> mix_;
    std::unique_ptr<SoundCard> card_;
    std::unique_ptr<ClipDecoder> decoder_;  // made with the first preload
    std::map<const AudioClip*, std::unique_ptr<AudioStream>> prestreams_;  // until first played
};

}  // namespace Engine
