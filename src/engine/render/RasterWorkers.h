#pragma once

#include <condition_variable>
#include <cstddef>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {

// Threads that rasterise vector art while the game thread waits, so a large drawing costs the
// game thread's frame no CPU of its own. Every job writes its own pixels, so what they make
// does not depend on which thread ran which job or when. The threads start on the first
// batch: a run that draws nothing starts none.
class RasterWorkers {
public:
    explicit RasterWorkers(int threads = kThreads);
    ~RasterWorkers();
    RasterWorkers(const RasterWorkers&) = delete;
    RasterWorkers& operator=(const RasterWorkers&) = delete;

    // Runs every job on the workers and returns once all are done. Called from one thread at
    // a time (the game's); with no threads the jobs run here, in order.
    void RunAll(std::vector<std::function<void()>> jobs);
    int Threads() const { return threads_; }

    // One: a frame waits for each raster it draws, one at a time.
    static constexpr int kThreads = 1;

private:
    void Work();

    int threads_;
    std::mutex mutex_;
    std::condition_variable wake_, done_;
    std::vector<std::function<void()>> queue_;
    std::size_t next_ = 0, finished_ = 0;
    bool stopping_ = false;
    std::vector<std::thread> pool_;  // last: joined before the rest goes
};

}  // namespace Engine
