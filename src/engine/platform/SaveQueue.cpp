/*
 * Keeps a single slot for the waiting write: Submit fills it, and Work empties it and runs the
 * write on the worker thread, all state being guarded by one mutex.
 */
#include "engine/platform/SaveQueue.h"

#include <utility>

namespace Engine {

SaveQueue::~SaveQueue() {
    {
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    // The worker runs what is still waiting before it stops.
    if (worker_.joinable()) worker_.join();
}

void SaveQueue::Submit(std::function<void()> write) {
    {
        std::lock_guard lock(mutex_);
        // Submitting three writes while an earlier one runs leaves the third waiting and adds 2
        // here.
        if (pending_) ++replaced_;
        pending_ = std::move(write);
        if (!worker_.joinable()) worker_ = std::thread([this] { Work(); });
    }
    wake_.notify_one();
}

void SaveQueue::Finish() {
    std::unique_lock lock(mutex_);
    idle_.wait(lock, [this] { return !pending_ && !running_; });
}

std::uint64_t SaveQueue::Ran() const {
    std::lock_guard lock(mutex_);
    return ran_;
}

std::uint64_t SaveQueue::Replaced() const {
    std::lock_guard lock(mutex_);
    return replaced_;
}

void SaveQueue::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return pending_ || stopping_; });
        if (!pending_) break;  // stopping, and nothing left to write
        std::function<void()> write = std::move(*pending_);
        pending_.reset();
        // Set under the lock that emptied the slot, so Finish cannot mistake the gap for idle.
        running_ = true;
        lock.unlock();
        write();
        lock.lock();
        running_ = false;
        ++ran_;
        if (!pending_) idle_.notify_all();
    }
}

}  // namespace Engine
