#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

namespace Engine {

// Runs writes on one background thread of its own, in the order they were asked for, so the
// frame never waits on the disk. A write asked for while another still waits its turn
// replaces that one: a burst of saves of the same data costs one write, the last. The thread
// starts with the first write; the queue's end waits for what was asked, then stops it.
class SaveQueue {
public:
    SaveQueue() = default;
    ~SaveQueue();
    SaveQueue(const SaveQueue&) = delete;
    SaveQueue& operator=(const SaveQueue&) = delete;

    void Submit(std::function<void()> write);
    // Waits until every write asked for so far has run.
    void Finish();
    // Writes run so far, and those dropped for a later one.
    std::uint64_t Ran() const;
    std::uint64_t Replaced() const;

private:
    void Work();

    mutable std::mutex mutex_;
    std::condition_variable wake_;  // a write waits, or the queue is stopping
    std::condition_variable idle_;  // nothing waits or runs
    std::optional<std::function<void()>> pending_;
    bool running_ = false;
    bool stopping_ = false;
    std::uint64_t ran_ = 0;
    std::uint64_t replaced_ = 0;
    std::thread worker_;
};

}  // namespace Engine
