#pragma once

#include <filesystem>
#include <future>
#include <memory>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Subsystem.h"

namespace Engine {

class Runtime;

// The runtime's sound output. `runtime.GetSubsystem<AudioSystem>()` opens it for the runtime
// current at that moment: a windowed runtime plays on the sound card (or silently when there
// is none), a headless one on the loopback device alone. Either way the sound is mixed once a
// frame at the start of the frame, so a sound's playing state follows game time exactly and
// the frame's mix can be read.
class AudioSystem : public Subsystem {
public:
    // Takes over the runtime's AudioDeviceOpening when there is one: the first use waits for it,
    // and opens the sound card for Speakers.
    AudioSystem();
    AudioSystem(Runtime& runtime, AudioDevice::Kind kind, int loopbackRate = 44100);

    AudioDevice::Kind Output() const { return Ready().GetKind(); }
    AudioDevice& Device() { return Ready(); }
    const std::shared_ptr<AudioDevice>& SharedDevice() const {
        Ready();
        return device_;
    }
    double Now() const;

    // Decodes the clip ahead on a worker so its first play does not (AudioDevice::Preload).
    void Preload(const std::shared_ptr<const AudioClip>& clip) { Ready().Preload(clip); }
    // Reads a streamed clip ahead for its first play (AudioDevice::Prestream).
    void Prestream(const std::shared_ptr<const AudioClip>& clip) { Ready().Prestream(clip); }

    // The master volume over every source, 0..1 and beyond.
    void SetListenerVolume(float volume) { Ready().SetListenerGain(volume); }
    float ListenerVolume() const { return Ready().ListenerGain(); }
    // Pauses every sound (the window does this when it loses focus); the game keeps running.
    void SetPaused(bool paused) { Ready().SetPaused(paused); }
    bool IsPaused() const { return Ready().Paused(); }

    // Interleaved stereo floats mixed at the start of this frame (empty without an output).
    const std::vector<float>& LastMix() const { return Ready().LastMix(); }

    // Writes everything mixed from the next frame on to an OGG file, finished by StopRecording
    // or when this system goes. False (logged) without a sound output or when the file cannot
    // be made; a recording already running is finished first.
    bool StartRecording(const std::filesystem::path& file, double quality = 0.3);
    // False when nothing was recording or the file could not be written (logged).
    bool StopRecording();
    bool IsRecording() const { return recorder_ != nullptr; }

    void OnInput() override;

private:
    AudioDevice& Ready() const;

    Runtime* runtime_;
    AudioDevice::Kind kind_;
    // Only the game thread touches these; the device is taken from `opening_` on first use.
    mutable std::shared_ptr<AudioDevice> device_;
    mutable std::future<std::shared_ptr<AudioDevice>> opening_;
    std::unique_ptr<AudioRecorder> recorder_;
};

// A loopback device opening on a thread of its own (AudioDevice::OpenLoopbackInBackground)
// while the game starts, for the runtime's AudioSystem: made on first use, as ever, that takes
// it over instead of opening one, and keeps its place among the subsystems, so every frame's
// work runs in the same order as without it.
class AudioDeviceOpening : public Subsystem {
public:
    AudioDeviceOpening(AudioDevice::Kind kind, std::future<std::shared_ptr<AudioDevice>> opening)
        : kind_(kind), opening_(std::move(opening)) {}

    AudioDevice::Kind Kind() const { return kind_; }
    // Empty (not valid) once taken.
    std::future<std::shared_ptr<AudioDevice>> Take() { return std::move(opening_); }

private:
    AudioDevice::Kind kind_;
    std::future<std::shared_ptr<AudioDevice>> opening_;
};

// Static access to the current runtime's listener, as game code expects it.
class AudioListener {
public:
    static void SetVolume(float volume);
    static float Volume();
    static void SetPause(bool paused);
    static bool Pause();
};

}  // namespace Engine
