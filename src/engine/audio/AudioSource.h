#pragma once

#include <memory>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/core/Component.h"

namespace Engine {

// Plays one clip at a time through the runtime's AudioSystem. Settings apply at once, also to
// a sound already playing; a new clip takes effect at the next Play. Disabling or destroying
// the source stops it. Without a clip, or without any sound output, Play does nothing and the
// source never reports playing.
class AudioSource : public Component {
public:
    AudioSource() = default;
    // A copy keeps the settings, not the sound in progress.
    AudioSource(const AudioSource& other);
    ~AudioSource() override;

    void SetClip(std::shared_ptr<const AudioClip> clip) { clip_ = std::move(clip); }
    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // 0..1; the listener's volume scales it.
    void SetVolume(float volume);
    float Volume() const { return volume_; }
    // Speed and pitch together: 2 plays an octave up in half the time.
    void SetPitch(float pitch);
    float Pitch() const { return pitch_; }
    void SetLoop(bool loop);
    bool Loop() const { return loop_; }
    // Silent while muted, the volume kept: fades may go on changing it meanwhile.
    void SetMute(bool mute);
    bool Mute() const { return mute_; }

    // From the start of the clip, restarting it when it plays already.
    void Play();
    // After `seconds` of game time; the source counts as playing while it waits.
    void PlayDelayed(float seconds);
    void Stop();
    bool IsPlaying() const;
    // Seconds into the clip.
    float Time() const;

protected:
    void OnDisable() override { Stop(); }

private:
    AudioDevice* Voice();  // made on first play
    void Release();

    std::shared_ptr<const AudioClip> clip_;
    float volume_ = 1.0f;
    float pitch_ = 1.0f;
    bool loop_ = false;
    bool mute_ = false;
    std::weak_ptr<AudioDevice> device_;
    AudioDevice::VoiceId voice_ = 0;
};

}  // namespace Engine
