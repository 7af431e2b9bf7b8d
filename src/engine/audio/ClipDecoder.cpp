/*
 * Decodes clips on worker threads and hands them back to the caller. Request queues a clip, a
 * worker in Run decodes it without holding the lock, and TakeDecoded collects the finished ones.
 * Decoded bytes not yet collected count against a budget; once it is reached, workers start no
 * further clip until TakeDecoded empties the list.
 */
#include "engine/audio/ClipDecoder.h"

#include <pthread.h>

#include <algorithm>

namespace Engine {

ClipDecoder::ClipDecoder(std::size_t budgetBytes, int workers)
    : budget_(budgetBytes), workerCount_(std::max(workers, 1)) {}

ClipDecoder::~ClipDecoder() {
    // All are told to stop before the first join, so they wind down side by side.
    for (auto& worker : workers_)
        worker.request_stop();
    workers_.clear();  // joins
}

void ClipDecoder::Request(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->Streamed() || clip->SourceFile().empty() || clip->Decoded()) return;
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(clip);
    }
    // The threads start with the first clip: a device that preloads nothing costs none.
    if (workers_.empty()) {
        for (int i = 0; i < workerCount_; ++i)
            workers_.emplace_back([this](std::stop_token stop) { Run(stop); });
    }
    wake_.notify_one();
}

std::vector<std::shared_ptr<const AudioClip>> ClipDecoder::TakeDecoded() {
    std::vector<std::shared_ptr<const AudioClip>> taken;
    {
        const std::lock_guard lock(mutex_);
        if (decoded_.empty()) return taken;
        taken.swap(decoded_);
        decodedBytes_ = 0;
    }
    // Several workers may be held back by the full budget, so all are woken.
    wake_.notify_all();
    return taken;
}

// Needs mutex_ held. A full budget counts as idle even with clips queued, since nothing moves
// until TakeDecoded; WaitUntilIdle would otherwise block its caller for good.
bool ClipDecoder::Idle() const {
    return busy_ == 0 && (queue_.empty() || decodedBytes_ >= budget_);
}

void ClipDecoder::WaitUntilIdle() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return Idle(); });
}

void ClipDecoder::Run(std::stop_token stop) {
    ::pthread_setname_np(::pthread_self(), "clip decoder");  // as profiles and debuggers show it
    std::unique_lock lock(mutex_);
    while (true) {
        idle_.notify_all();
        if (!wake_.wait(lock, stop, [this] { return !queue_.empty() && decodedBytes_ < budget_; }))
            return;
        // The queue does not keep clips alive: one that everybody has released is skipped.
        std::shared_ptr<const AudioClip> clip = queue_.front().lock();
        queue_.pop_front();
        if (!clip) continue;
        // Keeps Idle false while the lock is released for decoding.
        ++busy_;
        lock.unlock();
        // A clip the game thread got to first (or one decoded before) gives 0 and is not handed.
        const std::size_t bytes = clip->DecodeAhead();
        lock.lock();
        --busy_;
        if (bytes == 0) continue;
        decodedBytes_ += bytes;
        decoded_.push_back(std::move(clip));
    }
}

}  // namespace Engine
