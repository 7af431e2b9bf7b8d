#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/StreamReader.h"

namespace Engine {

// A long clip (music) played from its file: a few small OpenAL buffers queued on the voice's
// source and filled again as they play, instead of one buffer holding the whole clip. A worker
// decodes the file a few seconds ahead (StreamReader), so the game thread only copies; the
// buffers are filled the same way every run, so a loopback mix is the same sample for sample as
// the whole clip's; a loop goes on with the file's start right after its end, with no gap.
// Every call expects the device's OpenAL context to be current.
class AudioStream {
public:
    static constexpr int kBuffers = 4;
    static constexpr std::size_t kBufferFrames = 8192;
    // How far the worker decodes ahead of the buffers.
    static constexpr double kAheadSeconds = 3.0;

    explicit AudioStream(std::shared_ptr<const AudioClip> clip);
    // The source must hold none of the buffers any more (stopped and detached, or deleted).
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
    // Queues the clip from its start on `source`, which holds no buffer. False when nothing
    // could be queued (the file no longer reads, logged once).
    bool Queue(unsigned source, bool loop);
    // Takes back the buffers `source` has played and queues them again with what follows, so
    // the source always has several buffers ahead of it.
    void Refill(unsigned source, bool loop);
    // Seconds into the clip of the sample the source plays now.
    float Offset(unsigned source) const;

private:
    bool Fill(unsigned source, unsigned buffer, bool loop);

    std::shared_ptr<const AudioClip> clip_;
    StreamReader reader_;
    std::array<unsigned, kBuffers> buffers_{};
    std::vector<unsigned> free_;
    std::deque<std::size_t> queued_;  // frames of each queued buffer, the playing one first
    std::int64_t played_ = 0;         // frames of the buffers played through
    std::vector<std::int16_t> pcm_;
};

}  // namespace Engine
