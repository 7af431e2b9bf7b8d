#include "engine/audio/ClipDecoder.h"

#include <pthread.h>

namespace Engine {

ClipDecoder::ClipDecoder(std::size_t budgetBytes) : budget_(budgetBytes) {}

ClipDecoder::~ClipDecoder() {
    if (!worker_.joinable()) return;
    worker_.request_stop();
    worker_.join();
}

void ClipDecoder::Request(const std::shared_ptr<const AudioClip>& clip) {
    if (!clip || clip->Streamed() || clip->SourceFile().empty() || clip->Decoded()) return;
    {
        const std::lock_guard lock(mutex_);
        queue_.push_back(clip);
    }
    // The thread starts with the first clip: a device that preloads nothing costs none.
    if (!worker_.joinable()) worker_ = std::jthread([this](std::stop_token stop) { Run(stop); });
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
    wake_.notify_one();
    return taken;
}

bool ClipDecoder::Idle() const {
    return !busy_ && (queue_.empty() || decodedBytes_ >= budget_);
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
        std::shared_ptr<const AudioClip> clip = queue_.front().lock();
        queue_.pop_front();
        if (!clip) continue;
        busy_ = true;
        lock.unlock();
        // A clip the game thread got to first (or one decoded before) gives 0 and is not handed.
        const std::size_t bytes = clip->DecodeAhead();
        lock.lock();
        busy_ = false;
        if (bytes == 0) continue;
        decodedBytes_ += bytes;
        decoded_.push_back(std::move(clip));
    }
}

}  // namespace Engine
