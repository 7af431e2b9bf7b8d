/*
 * Keeps a sound's settings in its own fields and passes them to a device voice that is created on
 * the first play. Setters store the value and forward it only when a voice exists; Voice applies
 * the stored values to a new one. The device is held weakly and locked for each use, so a Stop
 * after it is gone does nothing.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"

namespace Engine {

// device_ and voice_ stay at their defaults here: with a shared voice id, freeing one copy would
// destroy the other's voice.
AudioSource::AudioSource(const AudioSource& other)
    : Component(other),
      clip_(other.clip_),
      volume_(other.volume_),
      pitch_(other.pitch_),
      loop_(other.loop_),
      mute_(other.mute_) {}

// The device outlives no runtime, but a source may be freed after it: hence the weak handle.
AudioSource::~AudioSource() {
    Release();
}

void AudioSource::Release() {
    if (auto device = device_.lock()) device->DestroyVoice(voice_);
    voice_ = 0;
    device_.reset();
}

// A failed CreateVoice leaves device_ set and voice_ at 0, so later calls return null without
// asking again while that device lives.
AudioDevice* AudioSource::Voice() {
    if (auto device = device_.lock()) return voice_ ? device.get() : nullptr;
    AudioSystem& system = GetGameObject().GetRuntime().GetSubsystem<AudioSystem>();
    device_ = system.SharedDevice();
    voice_ = system.Device().CreateVoice();
    if (!voice_) return nullptr;
    system.Device().SetGain(voice_, mute_ ? 0.0f : volume_);
    system.Device().SetPitch(voice_, pitch_);
    system.Device().SetLooping(voice_, loop_);
    return &system.Device();
}

void AudioSource::SetVolume(float volume) {
    volume_ = std::clamp(volume, 0.0f, 1.0f);
    if (auto device = device_.lock(); device && voice_)
        device->SetGain(voice_, mute_ ? 0.0f : volume_);
}

void AudioSource::SetMute(bool mute) {
    mute_ = mute;
    // Sends the gain again, now chosen by the new mute_.
    SetVolume(volume_);
}

void AudioSource::SetPitch(float pitch) {
    pitch_ = pitch;
    if (auto device = device_.lock(); device && voice_) device->SetPitch(voice_, pitch_);
}

void AudioSource::SetLoop(bool loop) {
    loop_ = loop;
    if (auto device = device_.lock(); device && voice_) device->SetLooping(voice_, loop_);
}

void AudioSource::Play() {
    PlayDelayed(0.0f);
}

void AudioSource::PlayDelayed(float seconds) {
    if (!clip_) return;
    AudioDevice* device = Voice();
    if (!device) return;
    const double now = GetGameObject().GetRuntime().GetTime().now;
    // At game time 10 a delay of 0.5 asks for a start at 10.5; a negative delay counts as 0 and
    // starts at once.
    device->Play(voice_, clip_, now + std::max(0.0f, seconds), now);
}

void AudioSource::Stop() {
    if (auto device = device_.lock(); device && voice_) device->Stop(voice_);
}

bool AudioSource::IsPlaying() const {
    auto device = device_.lock();
    return device && voice_ && device->IsPlaying(voice_);
}

float AudioSource::Time() const {
    auto device = device_.lock();
    return device && voice_ ? device->Offset(voice_) : 0.0f;
}

}  // namespace Engine
