#include "engine/audio/AudioSystem.h"

#include "engine/core/Runtime.h"

namespace Engine {

AudioSystem::AudioSystem()
    : AudioSystem(Runtime::Current(), Runtime::Current().Config().headless
                                          ? AudioDevice::Kind::Loopback
                                          : AudioDevice::Kind::Speakers) {}

AudioSystem::AudioSystem(Runtime& runtime, AudioDevice::Kind kind, int loopbackRate)
    : runtime_(&runtime), device_(AudioDevice::Open(kind, loopbackRate)) {}

double AudioSystem::Now() const {
    return runtime_->GetTime().now;
}

void AudioSystem::OnInput() {
    device_->Advance(Now());
}

void AudioListener::SetVolume(float volume) {
    Runtime::Current().GetSubsystem<AudioSystem>().SetListenerVolume(volume);
}
float AudioListener::Volume() {
    return Runtime::Current().GetSubsystem<AudioSystem>().ListenerVolume();
}
void AudioListener::SetPause(bool paused) {
    Runtime::Current().GetSubsystem<AudioSystem>().SetPaused(paused);
}
bool AudioListener::Pause() {
    return Runtime::Current().GetSubsystem<AudioSystem>().IsPaused();
}

}  // namespace Engine
