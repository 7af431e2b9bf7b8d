/*
 * Checks that a queue runs writes on a worker thread, keeps only the newest one waiting, and
 * finishes it before the queue is destroyed. Tests hold the worker inside one write, submit more
 * behind it, then compare what ran once Finish or the destructor has returned.
 */
#include "engine/platform/SaveQueue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <future>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine {
namespace {

// A write that holds the worker until the test lets it go.
struct Gate {
    // A promise can be set once, so a Gate serves a single write, and it must outlive that write.
    std::promise<void> entered, open;
    std::shared_future<void> opened = open.get_future().share();
    std::function<void()> Write(std::vector<int>& log, std::mutex& m, int id) {
        return [this, &log, &m, id] {
            entered.set_value();
            opened.wait();
            std::lock_guard lock(m);
            log.push_back(id);
        };
    }
};

TEST(SaveQueue, ABurstBehindARunningWriteCostsOneWriteTheLastInOrder) {
    std::vector<int> log;
    std::mutex m;
    Gate gate;
    SaveQueue queue;
    queue.Submit(gate.Write(log, m, 1));
    // Write 1 must be running before the burst, or write 2 could replace it.
    gate.entered.get_future().wait();
    for (int id = 2; id <= 5; ++id) {
        queue.Submit([&log, &m, id] {
            std::lock_guard lock(m);
            log.push_back(id);
        });
    }
    gate.open.set_value();
    queue.Finish();
    EXPECT_EQ(log, (std::vector<int>{1, 5}));
    EXPECT_EQ(queue.Ran(), 2u);
    // Writes 3, 4 and 5 each replace the one waiting before them, so only 1 and 5 run.
    EXPECT_EQ(queue.Replaced(), 3u);

    // Idle again: the next write runs on its own.
    queue.Submit([&log, &m] {
        std::lock_guard lock(m);
        log.push_back(6);
    });
    queue.Finish();
    EXPECT_EQ(log.back(), 6);
}

TEST(SaveQueue, TheEndWaitsForTheWriteStillWaiting) {
    std::atomic<int> written = 0;
    std::atomic<bool> started = false;
    {
        SaveQueue queue;
        queue.Submit([&] {
            started = true;
            std::this_thread::sleep_for(std::chrono::milliseconds(30));
            ++written;
        });
        while (!started)
            std::this_thread::yield();
        queue.Submit([&] { written += 10; });
    }
    // The first write adds 1 and the waiting one 10.
    EXPECT_EQ(written.load(), 11);
}

TEST(SaveQueue, FinishWithNothingAskedReturnsAtOnce) {
    SaveQueue queue;
    queue.Finish();
    EXPECT_EQ(queue.Ran(), 0u);
}

}  // namespace
}  // namespace Engine
