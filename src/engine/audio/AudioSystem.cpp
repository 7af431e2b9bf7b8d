#include "engine/audio/AudioSystem.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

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

bool AudioSystem::StartRecording(const std::filesystem::path& file, double quality) {
    StopRecording();
    if (!device_->Mixes()) {
        Log::Warning("AUDIO - there is no sound output to record; " + file.string() +
                     " is not written");
        return false;
    }
    recorder_ = AudioRecorder::Open(file, device_->SampleRate(), quality);
    return recorder_ != nullptr;
}

bool AudioSystem::StopRecording() {
    if (!recorder_) return false;
    const bool written = recorder_->Finish();
    recorder_.reset();
    return written;
}

void AudioSystem::OnInput() {
    device_->Advance(Now());
    if (!recorder_) return;
    recorder_->Write(device_->LastMix());
    if (recorder_->Failed()) recorder_.reset();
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
