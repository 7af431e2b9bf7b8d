#include "engine/audio/AudioStream.h"

#include <AL/al.h>

#include <cmath>

#include "engine/platform/Log.h"

namespace Engine {

AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip) : clip_(std::move(clip)) {
    alGenBuffers(kBuffers, buffers_.data());
    free_.assign(buffers_.begin(), buffers_.end());
    pcm_.resize(kBufferFrames * static_cast<std::size_t>(clip_->Channels()));
}

AudioStream::~AudioStream() {
    alDeleteBuffers(kBuffers, buffers_.data());
}

std::size_t AudioStream::Read(bool loop) {
    const auto channels = static_cast<std::size_t>(clip_->Channels());
    std::size_t got = 0;
    while (got < kBufferFrames && !failed_) {
        if (!file_) {
            SF_INFO info;
            file_ = OpenAsLoaded(clip_->SourceFile(), clip_->Channels(), clip_->SampleRate(), info);
            readSinceOpen_ = 0;
            if (!file_) {
                failed_ = true;
                break;
            }
        }
        // Shorts at the library's fixed scale, as a whole clip is decoded.
        const sf_count_t read = sf_readf_short(file_.get(), pcm_.data() + got * channels,
                                               static_cast<sf_count_t>(kBufferFrames - got));
        if (read > 0) {
            got += static_cast<std::size_t>(read);
            readSinceOpen_ += read;
            continue;
        }
        // The end: a loop starts the file again, unless it gave nothing at all this time.
        if (!loop) break;
        if (readSinceOpen_ == 0) {
            Log::Error("AUDIO - sound file " + clip_->SourceFile().string() +
                       " has no readable samples; its loop stops");
            failed_ = true;
            break;
        }
        file_.reset();
    }
    return got;
}

bool AudioStream::Fill(unsigned source, unsigned buffer, bool loop) {
    const std::size_t frames = Read(loop);
    if (frames == 0) return false;
    const ALenum format = clip_->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, pcm_.data(),
                 static_cast<ALsizei>(frames * static_cast<std::size_t>(clip_->Channels()) *
                                      sizeof(std::int16_t)),
                 clip_->SampleRate());
    alSourceQueueBuffers(source, 1, &buffer);
    queued_.push_back(frames);
    return true;
}

bool AudioStream::Queue(unsigned source, bool loop) {
    // Whatever was queued before is no longer on the source.
    free_.assign(buffers_.begin(), buffers_.end());
    queued_.clear();
    played_ = 0;
    file_.reset();
    failed_ = false;
    Refill(source, loop);
    return !queued_.empty();
}

void AudioStream::Refill(unsigned source, bool loop) {
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    for (; processed > 0 && !queued_.empty(); --processed) {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        played_ += static_cast<std::int64_t>(queued_.front());
        queued_.pop_front();
        free_.push_back(buffer);
    }
    while (!free_.empty() && Fill(source, free_.back(), loop))
        free_.pop_back();
}

float AudioStream::Offset(unsigned source) const {
    ALint sample = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &sample);
    const auto length = static_cast<std::int64_t>(clip_->Frames());
    std::int64_t at = played_ + sample;
    if (length > 0) at %= length;
    return static_cast<float>(static_cast<double>(at) / clip_->SampleRate());
}

}  // namespace Engine
