#include "engine/audio/StreamReader.h"

#include <pthread.h>

#include <algorithm>
#include <cstring>

#include "engine/audio/SoundFile.h"
#include "engine/platform/Log.h"

namespace Engine {

StreamReader::StreamReader(std::filesystem::path file, int channels, int sampleRate, Config config)
    : file_(std::move(file)),
      channels_(channels),
      sampleRate_(sampleRate),
      config_(config),
      worker_([this](std::stop_token stop) { Run(stop); }) {}

StreamReader::~StreamReader() {
    worker_.request_stop();
    worker_.join();
}

void StreamReader::Run(std::stop_token stop) {
    ::pthread_setname_np(::pthread_self(), "stream reader");  // as profiles and debuggers show it
    const auto channels = static_cast<std::size_t>(channels_);
    SndFile file;
    std::int64_t passFrames = 0;
    std::uint64_t generation = 0;
    std::unique_lock lock(mutex_);
    while (true) {
        if (!wake_.wait(lock, stop, [&] {
                return generation != generation_ ||
                       (!halted_ && queuedFrames_ < config_.aheadFrames);
            }))
            return;
        if (generation != generation_) {
            generation = generation_;
            file.reset();
            passFrames = 0;
            continue;
        }
        lock.unlock();
        Piece piece;
        if (!file) {
            SF_INFO info;
            file = OpenAsLoaded(file_, channels_, sampleRate_, info);
            piece.failed = !file;
        }
        if (file) {
            // Shorts at the library's fixed scale, as a whole clip is decoded.
            piece.pcm.resize(config_.pieceFrames * channels);
            const sf_count_t read = sf_readf_short(file.get(), piece.pcm.data(),
                                                   static_cast<sf_count_t>(config_.pieceFrames));
            if (read > 0) {
                piece.pcm.resize(static_cast<std::size_t>(read) * channels);
                passFrames += read;
            } else {
                piece.pcm = std::vector<std::int16_t>();
                piece.passEnd = true;
                piece.passFrames = passFrames;
                file.reset();
                passFrames = 0;
            }
        }
        lock.lock();
        if (generation != generation_) continue;  // rewound meanwhile: the piece is stale
        // A file that failed, or gave nothing in a whole pass, is not read again until a rewind.
        if (piece.failed || (piece.passEnd && piece.passFrames == 0)) halted_ = true;
        queuedFrames_ += piece.pcm.size() / channels;
        pieces_.push_back(std::move(piece));
        ready_.notify_one();
    }
}

std::size_t StreamReader::Read(std::int16_t* out, std::size_t frames, bool loop) {
    const auto channels = static_cast<std::size_t>(channels_);
    std::size_t got = 0;
    std::unique_lock lock(mutex_);
    while (got < frames && !failed_) {
        ready_.wait(lock, [this] { return !pieces_.empty(); });
        Piece& piece = pieces_.front();
        if (piece.failed) {
            failed_ = true;  // OpenAsLoaded said why
            break;
        }
        if (piece.passEnd) {
            // The end stays in place for a read that loops, or a rewind.
            if (!loop) break;
            if (piece.passFrames == 0) {
                Log::Error("AUDIO - sound file " + file_.string() +
                           " has no readable samples; its loop stops");
                failed_ = true;
                break;
            }
            pieces_.pop_front();
            readSinceStart_ = 0;
            continue;
        }
        const std::size_t have = piece.pcm.size() / channels - piece.used;
        const std::size_t take = std::min(have, frames - got);
        std::memcpy(out + got * channels, piece.pcm.data() + piece.used * channels,
                    take * channels * sizeof(std::int16_t));
        piece.used += take;
        got += take;
        readSinceStart_ += static_cast<std::int64_t>(take);
        if (piece.used * channels == piece.pcm.size()) {
            queuedFrames_ -= piece.pcm.size() / channels;
            pieces_.pop_front();
            // At once: a read longer than the lead waits for pieces the worker has no room for.
            wake_.notify_one();
        }
    }
    return got;
}

void StreamReader::Rewind() {
    {
        const std::lock_guard lock(mutex_);
        // Stopped at the end of a good pass: the worker has read on from the start already.
        if (!failed_ && !pieces_.empty() && pieces_.front().passEnd &&
            pieces_.front().passFrames > 0) {
            pieces_.pop_front();
            readSinceStart_ = 0;
        }
        if (!failed_ && !halted_ && readSinceStart_ == 0) return;
        pieces_.clear();
        queuedFrames_ = 0;
        ++generation_;
        halted_ = false;
        failed_ = false;
        readSinceStart_ = 0;
    }
    wake_.notify_one();
}

}  // namespace Engine
