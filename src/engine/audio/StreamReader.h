#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

// Decodes a long clip's file on a worker thread, a few seconds ahead of whoever plays it, into
// a bounded queue of pieces that the game thread reads in any amounts. The worker reads the
// file again from its start right after its end, so a loop finds its next pass ready; a read
// without loop stops at the end instead. The samples are those of the clip decoded whole (the
// same decoder, at the library's fixed scale).
class StreamReader {
public:
    struct Config {
        std::size_t pieceFrames = 8192;       // sample frames decoded at a time
        std::size_t aheadFrames = 3 * 44100;  // the most decoded and not yet read
    };

    StreamReader(std::filesystem::path file, int channels, int sampleRate, Config config);
    StreamReader(std::filesystem::path file, int channels, int sampleRate)
        : StreamReader(std::move(file), channels, sampleRate, Config{}) {}
    ~StreamReader();
    StreamReader(const StreamReader&) = delete;
    StreamReader& operator=(const StreamReader&) = delete;

    // Up to `frames` sample frames into `out` (channels interleaved), waiting for the worker
    // when it is behind. Fewer at the end of a read without loop (0 from then on); with loop it
    // goes on into the file's next pass. 0 once the file no longer reads (logged once).
    std::size_t Read(std::int16_t* out, std::size_t frames, bool loop);
    // Back to the file's start; a reader already there keeps what it decoded.
    void Rewind();

private:
    struct Piece {
        std::vector<std::int16_t> pcm;
        std::size_t used = 0;         // frames already read
        bool passEnd = false;         // the file ended here
        std::int64_t passFrames = 0;  // at a pass end: the frames that pass gave
        bool failed = false;          // the file would not open (logged)
    };

    void Run(std::stop_token stop);

    const std::filesystem::path file_;
    const int channels_;
    const int sampleRate_;
    const Config config_;

    std::mutex mutex_;
    std::condition_variable_any wake_;  // the worker: room again, or a rewind
    std::condition_variable ready_;     // the reader: a piece came
    std::deque<Piece> pieces_;
    std::size_t queuedFrames_ = 0;
    std::uint64_t generation_ = 0;     // a rewind drops whatever the worker has in hand
    bool halted_ = false;              // the worker waits for a rewind (the file failed)
    bool failed_ = false;              // the reading side saw it fail
    std::int64_t readSinceStart_ = 0;  // frames read since the start of the file's pass

    std::jthread worker_;  // last: it stops before the rest goes
};

}  // namespace Engine
