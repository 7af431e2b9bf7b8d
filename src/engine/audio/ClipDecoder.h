#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

// Decodes effect clips on worker threads before their first play, so the game thread finds
// their samples ready instead of decoding them mid-frame. Decoded clips wait to be taken (the
// device copies them and lets the clip release its samples); beyond `budgetBytes` of them
// waiting, the workers pause, so decoding ahead never holds much more than that.
class ClipDecoder {
public:
    static constexpr std::size_t kBudgetBytes = 512 * 1024;
    // Two: a headless round plays its first sounds sooner than one thread decodes the list.
    static constexpr int kWorkers = 2;

    explicit ClipDecoder(std::size_t budgetBytes = kBudgetBytes, int workers = kWorkers);
    // Stops the workers after the clips in hand; the rest stay as they are, decoded on first use.
    ~ClipDecoder();
    ClipDecoder(const ClipDecoder&) = delete;
    ClipDecoder& operator=(const ClipDecoder&) = delete;

    // Queues the clip behind those asked for before. Generated, streamed and already decoded
    // clips need nothing and are left out; a clip gone before its turn is skipped.
    void Request(const std::shared_ptr<const AudioClip>& clip);
    // The clips decoded since the last call, oldest first; their bytes leave the budget.
    std::vector<std::shared_ptr<const AudioClip>> TakeDecoded();
    // Blocks until every clip asked for so far is decoded or skipped, or the budget is full.
    void WaitUntilIdle();

private:
    void Run(std::stop_token stop);
    bool Idle() const;  // with the mutex held

    const std::size_t budget_;
    const int workerCount_;
    mutable std::mutex mutex_;
    std::condition_variable_any wake_;
    std::condition_variable idle_;
    std::deque<std::weak_ptr<const AudioClip>> queue_;
    std::vector<std::shared_ptr<const AudioClip>> decoded_;
    std::size_t decodedBytes_ = 0;
    int busy_ = 0;                       // workers with a clip in hand
    std::vector<std::jthread> workers_;  // last: they stop before the rest goes
};

}  // namespace Engine
