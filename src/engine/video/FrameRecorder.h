#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/Bitmap.h"
#include "engine/video/VideoWriter.h"

namespace Engine {

// Records a video on a thread of its own: the caller only hands over a copy of each picture
// and the sound that went with it. The queue of pictures is bounded; when the encoder falls
// behind, pictures are dropped (and counted) rather than the caller waiting. The file is
// written beside its target and moved into place when finished, so a recording that fails or
// is cancelled leaves nothing behind.
class FrameRecorder {
public:
    struct Config {
        VideoWriter::Config video;
        // Pictures waiting for the encoder at most; each holds one frame's pixels.
        std::size_t queueFrames = 6;
        // Waits for room instead of dropping: for runs on a simulated clock, where waiting
        // shows no hitch and every picture must be kept.
        bool waitWhenFull = false;
    };

    struct Result {
        bool ok = false;
        std::string error;
        std::int64_t frames = 0;   // pictures encoded
        std::int64_t dropped = 0;  // pictures the encoder had no room for
        std::int64_t samples = 0;  // sound frames (left and right) encoded
    };

    // Starts the worker, which opens the encoder; failures come back from Finish.
    FrameRecorder(std::filesystem::path file, Config config);
    ~FrameRecorder();  // cancels an unfinished recording
    FrameRecorder(const FrameRecorder&) = delete;
    FrameRecorder& operator=(const FrameRecorder&) = delete;

    // Picture number `index` (at the configured rate) and its sound, interleaved stereo in
    // -1..1. False when the picture was dropped; the sound is always kept.
    bool Push(const Bitmap& frame, std::int64_t index, std::span<const float> sound);
    // Sound with no new picture.
    void PushSound(std::span<const float> sound);
    // The recording ends after `frames` pictures and `samples` sound frames: what is handed
    // over after this call beyond them (the frame the recording stopped in) is left out.
    void SetLength(std::int64_t frames, std::int64_t samples);
    // Written once the recording is finished; the last call for a key wins.
    void SetTag(const std::string& key, const std::string& value);
    // Encodes what is queued, closes the file and puts it in place. Blocks until done.
    Result Finish();
    // Drops the recording and its partial file.
    void Cancel();

    std::int64_t Dropped() const;
    const std::filesystem::path& File() const { return file_; }
    // Upper bound of the pixel memory held for pictures of `width` x `height`: the queue, the
    // spares and the one being encoded.
    static std::size_t QueueBytes(const Config& config, int width, int height);

private:
    struct Item {
        std::optional<Bitmap> picture;
        std::int64_t index = 0;
        std::vector<std::int16_t> sound;
    };

    void Run();
    void Enqueue(Item item);

    std::filesystem::path file_;
    std::filesystem::path partial_;
    Config config_;
    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable room_;
    std::deque<Item> queue_;
    // Pictures the encoder is done with, reused so a copy never waits on fresh memory.
    std::vector<Bitmap> spare_;
    std::size_t pictures_ = 0;  // pictures in the queue
    std::map<std::string, std::string> tags_;
    bool closing_ = false;
    bool cancelled_ = false;
    bool done_ = false;
    std::int64_t dropped_ = 0;
    std::int64_t frameLimit_ = -1;
    std::int64_t sampleLimit_ = -1;
    Result result_;
    std::thread worker_;
};

}  // namespace Engine
