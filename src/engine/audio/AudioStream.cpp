/*
 * Plays a clip by cycling a small set of OpenAL buffers through a source. Queue resets the state
 * and fills the buffers from the clip's start; repeated Refill calls then take back the played
 * ones and fill them with what the reader gives next. queued_ mirrors the source's queue in order,
 * which lets Offset count in exact frames.
 */
#include "engine/audio/AudioStream.h"

#include <AL/al.h>

#include <cmath>

namespace Engine {

AudioStream::AudioStream(std::shared_ptr<const AudioClip> clip)
    : clip_(std::move(clip)),
      reader_(clip_->SourceFile(), clip_->Channels(), clip_->SampleRate(),
              {.pieceFrames = kBufferFrames,
               .aheadFrames = static_cast<std::size_t>(kAheadSeconds * clip_->SampleRate())}) {
    alGenBuffers(kBuffers, buffers_.data());
    free_.assign(buffers_.begin(), buffers_.end());
    pcm_.resize(kBufferFrames * static_cast<std::size_t>(clip_->Channels()));
}

AudioStream::~AudioStream() {
    alDeleteBuffers(kBuffers, buffers_.data());
}

bool AudioStream::Fill(unsigned source, unsigned buffer, bool loop) {
    const std::size_t frames = reader_.Read(pcm_.data(), kBufferFrames, loop);
    if (frames == 0) return false;
    const ALenum format = clip_->Channels() == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
    alBufferData(buffer, format, pcm_.data(),
                 static_cast<ALsizei>(frames * static_cast<std::size_t>(clip_->Channels()) *
                                      sizeof(std::int16_t)),
                 clip_->SampleRate());
    alSourceQueueBuffers(source, 1, &buffer);
    // A read may give fewer frames than a full buffer, so the real count is kept for played_.
    queued_.push_back(frames);
    return true;
}

bool AudioStream::Queue(unsigned source, bool loop) {
    // Whatever was queued before is no longer on the source.
    free_.assign(buffers_.begin(), buffers_.end());
    queued_.clear();
    played_ = 0;
    reader_.Rewind();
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
    // A buffer leaves free_ only once it is queued, so those left over at the end of an unlooped
    // clip stay available.
    while (!free_.empty() && Fill(source, free_.back(), loop))
        free_.pop_back();
}

float AudioStream::Offset(unsigned source) const {
    ALint sample = 0;
    alGetSourcei(source, AL_SAMPLE_OFFSET, &sample);
    const auto length = static_cast<std::int64_t>(clip_->Frames());
    // OpenAL counts the offset from the first buffer still queued, so frames already taken back
    // are added: two full buffers and 100 samples give 16484. In a loop the sum runs past the
    // clip's length, and the remainder is the place in the current pass.
    std::int64_t at = played_ + sample;
    if (length > 0) at %= length;
    return static_cast<float>(static_cast<double>(at) / clip_->SampleRate());
}

}  // namespace Engine
