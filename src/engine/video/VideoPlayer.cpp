/*
 * Shows decoded pictures in time with the game clock, always holding one picture ahead in `next_`
 * with its due time in `nextAt_`. Play fills both, and Update shows the held picture once `time_`
 * reaches it and decodes another. A set `decoder_` means a video is playing; an empty `next_`
 * means no pictures are left.
 */
#include "engine/video/VideoPlayer.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoDecoder.h"

namespace Engine {

VideoPlayer::VideoPlayer(const VideoPlayer& other)
    : Component(other), image_(other.image_), sound_(other.sound_) {}

VideoPlayer::VideoPlayer() = default;
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::SetTargets(RawImage* image, AudioSource* sound) {
    image_ = image;
    sound_ = sound;
}

bool VideoPlayer::Play(const std::filesystem::path& file, std::string& error) {
    Stop();
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(file, error);
    if (!decoder) return false;
    std::shared_ptr<Bitmap> first;
    double at = 0.0;
    if (!decoder->NextFrame(first, at)) {
        error = decoder->Failed() ? decoder->Error() : "no picture in the stream";
        return false;
    }
    width_ = decoder->Width();
    height_ = decoder->Height();
    duration_ = decoder->Duration();
    time_ = 0.0;
    if (AudioSource* sound = sound_.Get()) {
        std::vector<std::int16_t> samples = decoder->DecodeAudio();
        if (!samples.empty()) {
            sound->SetClip(AudioClip::FromSamples(file.stem().string(), VideoDecoder::kSampleRate,
                                                  VideoDecoder::kChannels, std::move(samples)));
            sound->Play();
        }
    }
    // Set only after the first picture has decoded, so a failed Play leaves the player stopped.
    decoder_ = std::move(decoder);
    Show(std::move(first));
    // Failure here is not reported yet: the first picture stays up and the next Update tells an
    // error from the end.
    if (!decoder_->NextFrame(next_, nextAt_)) next_.reset();
    return true;
}

void VideoPlayer::Stop() {
    decoder_.reset();
    next_.reset();
    if (AudioSource* sound = sound_.Get()) sound->Stop();
}

void VideoPlayer::OnDisable() {
    Stop();
}

void VideoPlayer::Show(std::shared_ptr<Bitmap> frame) {
    if (RawImage* image = image_.Get()) image->SetTexture(std::move(frame));
}

void VideoPlayer::Update() {
    if (!decoder_) return;
    time_ += Time::DeltaTime();
    // The latest picture that is due; the ones skipped over were late anyway.
    std::shared_ptr<Bitmap> due;
    // At time 0.11, pictures due at 0.033, 0.067 and 0.1 are all decoded, but only the last is
    // shown.
    while (next_ && nextAt_ <= time_) {
        due = std::move(next_);
        if (!decoder_->NextFrame(next_, nextAt_)) next_.reset();
    }
    if (due) Show(std::move(due));
    if (next_) return;
    if (decoder_->Failed()) {
        // Copied because Stop destroys the decoder that owns the text. Stopping before the event
        // lets a listener call Play again.
        const std::string error = decoder_->Error();
        Stop();
        OnFailed.Invoke(error);
        return;
    }
    // The last picture stays up until the stated length has passed, as the sound may outlast it.
    if (time_ >= duration_) {
        duration_ = time_;
        Stop();
        OnFinished.Invoke();
    }
}

}  // namespace Engine
