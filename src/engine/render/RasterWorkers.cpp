/*
 * Runs a batch of jobs on a small pool while the caller blocks. RunAll fills `queue_`, workers
 * claim jobs through `next_` and count them in `finished_`, and the last one wakes the caller;
 * `mutex_` guards all three.
 */
#include "engine/render/RasterWorkers.h"

#include <algorithm>

namespace Engine {

RasterWorkers::RasterWorkers(int threads) : threads_(std::max(0, threads)) {}

RasterWorkers::~RasterWorkers() {
    {
        // Set under the lock, so a worker about to sleep cannot miss it.
        std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_all();
    for (std::thread& t : pool_)
        t.join();
}

void RasterWorkers::RunAll(std::vector<std::function<void()>> jobs) {
    if (jobs.empty()) return;
    if (threads_ == 0) {
        for (auto& job : jobs)
            job();
        return;
    }
    std::unique_lock lock(mutex_);
    if (pool_.empty()) {
        for (int i = 0; i < threads_; ++i)
            pool_.emplace_back([this] { Work(); });
    }
    queue_ = std::move(jobs);
    next_ = finished_ = 0;
    wake_.notify_all();
    done_.wait(lock, [this] { return finished_ == queue_.size(); });
    queue_.clear();
    next_ = finished_ = 0;
}

void RasterWorkers::Work() {
    std::unique_lock lock(mutex_);
    while (true) {
        wake_.wait(lock, [this] { return stopping_ || next_ < queue_.size(); });
        if (stopping_) return;
        // The reference outlives the unlock: RunAll leaves `queue_` alone until this job is
        // counted as finished.
        std::function<void()>& job = queue_[next_++];
        lock.unlock();
        job();
        lock.lock();
        if (++finished_ == queue_.size()) done_.notify_one();
    }
}

}  // namespace Engine
