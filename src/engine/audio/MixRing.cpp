#include "engine/audio/MixRing.h"

#include <algorithm>

namespace Engine {

MixRing::MixRing(Config config) : config_(config), ring_(config.mostFrames * 2, 0.0f) {}

void MixRing::Append(std::span<const float> samples) {
    // The caller made room.
    std::size_t tail = (head_ + size_) % ring_.size();
    std::size_t done = 0;
    while (done < samples.size()) {
        const std::size_t n = std::min(samples.size() - done, ring_.size() - tail);
        std::copy_n(samples.begin() + static_cast<std::ptrdiff_t>(done), n,
                    ring_.begin() + static_cast<std::ptrdiff_t>(tail));
        done += n;
        tail = (tail + n) % ring_.size();
    }
    size_ += samples.size();
}

void MixRing::Discard(std::size_t frames) {
    const std::size_t samples = std::min(frames * 2, size_);
    head_ = (head_ + samples) % ring_.size();
    size_ -= samples;
}

void MixRing::Push(std::span<const float> interleaved) {
    interleaved = interleaved.first(interleaved.size() & ~std::size_t{1});
    const std::size_t frames = interleaved.size() / 2;
    std::lock_guard lock(mutex_);
    const std::size_t lead = std::min(config_.leadFrames, config_.mostFrames);
    std::size_t queued = size_ / 2;
    // After the card ran dry its silence took the time of the sound still to come: start over
    // one lead ahead, with silence before a short push and without the oldest of a long one
    // (a late frame's), or the lag would stay.
    const bool restart = dry_;
    dry_ = false;
    if (restart && queued + frames < lead) {
        const std::vector<float> zeros((lead - queued - frames) * 2, 0.0f);
        Append(zeros);
        queued = lead - frames;
    }
    // Beyond the most (a stalled frame, the card's clock slower than the game's) the card
    // hears the newest sound, one lead ahead again.
    if ((restart && queued + frames > lead) || queued + frames > config_.mostFrames) {
        const std::size_t keep = std::min(frames, lead);
        const std::size_t old = std::min(queued, lead - keep);
        counts_.dropped += static_cast<std::int64_t>(queued - old + frames - keep);
        Discard(queued - old);
        interleaved = interleaved.last(keep * 2);
    }
    Append(interleaved);
}

void MixRing::Pull(std::span<float> out) {
    std::lock_guard lock(mutex_);
    const std::size_t n = std::min(out.size(), size_);
    const std::size_t first = std::min(n, ring_.size() - head_);
    std::copy_n(ring_.begin() + static_cast<std::ptrdiff_t>(head_), first, out.begin());
    std::copy_n(ring_.begin(), n - first, out.begin() + static_cast<std::ptrdiff_t>(first));
    head_ = (head_ + n) % ring_.size();
    size_ -= n;
    if (n < out.size()) {
        std::fill(out.begin() + static_cast<std::ptrdiff_t>(n), out.end(), 0.0f);
        ++counts_.underruns;
        counts_.padded += static_cast<std::int64_t>((out.size() - n) / 2);
        dry_ = true;
    }
}

std::size_t MixRing::QueuedFrames() const {
    std::lock_guard lock(mutex_);
    return size_ / 2;
}

MixRing::Counts MixRing::GetCounts() const {
    std::lock_guard lock(mutex_);
    return counts_;
}

}  // namespace Engine
