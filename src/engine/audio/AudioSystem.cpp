/*
 * Drives the runtime's audio device once a frame: OnInput advances the mix to the current game
 * time, then hands that mix to the recorder if one is running. Device access goes through Ready,
 * which on first use may wait for a device being opened in the background.
 */
#include "engine/audio/AudioSystem.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine {

namespace {

// A background opening was started for a certain kind, so that kind wins over the headless
// setting.
AudioDevice::Kind DefaultKind(Runtime& runtime) {
    if (const AudioDeviceOpening* opening = runtime.FindSubsystem<AudioDeviceOpening>())
        return opening->Kind();
    return runtime.Config().headless ? AudioDevice::Kind::Loopback : AudioDevice::Kind::Speakers;
}

}  // namespace

AudioSystem::AudioSystem() : runtime_(&Runtime::Current()), kind_(DefaultKind(*runtime_)) {
    AudioDeviceOpening* opening = runtime_->FindSubsystem<AudioDeviceOpening>();
    if (opening) opening_ = opening->Take();
    if (!opening_.valid()) device_ = AudioDevice::Open(kind_);
}

AudioSystem::AudioSystem(Runtime& runtime, AudioDevice::Kind kind, int loopbackRate)
    : runtime_(&runtime), kind_(kind), device_(AudioDevice::Open(kind, loopbackRate)) {}

AudioDevice& AudioSystem::Ready() const {
    if (!device_) {
        // get() blocks until the background opening is done and leaves the future empty, so the
        // result is kept in device_. A null result is replaced by a None device.
        device_ = opening_.valid() ? opening_.get() : nullptr;
        if (!device_) device_ = AudioDevice::Open(AudioDevice::Kind::None);
        if (kind_ == AudioDevice::Kind::Speakers) device_->OpenCard();
    }
    return *device_;
}

double AudioSystem::Now() const {
    return runtime_->GetTime().now;
}

bool AudioSystem::StartRecording(const std::filesystem::path& file, double quality) {
    // A running recording is finished first, even when the new one then cannot start.
    StopRecording();
    if (!Ready().Mixes()) {
        Log::Warning("AUDIO - there is no sound output to record; " + file.string() +
                     " is not written");
        return false;
    }
    recorder_ = AudioRecorder::Open(file, Ready().SampleRate(), quality);
    return recorder_ != nullptr;
}

bool AudioSystem::StopRecording() {
    if (!recorder_) return false;
    const bool written = recorder_->Finish();
    recorder_.reset();
    return written;
}

void AudioSystem::OnInput() {
    AudioDevice& device = Ready();
    device.Advance(Now());
    if (!recorder_) return;
    recorder_->Write(device.LastMix());
    // The recorder has already dropped its file by now; letting it go makes IsRecording false.
    if (recorder_->Failed()) recorder_.reset();
}

// Looks up the current runtime on each call, so the setting lands on whichever one is current
// then.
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
