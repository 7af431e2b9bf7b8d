/*
 * Collects frame times after a warm-up and gives one verdict from their median, so a few stalled
 * frames cannot tip it.
 */
#include "engine/render/GpuFrameJudge.h"

#include <algorithm>

namespace Engine {

bool GpuFrameJudge::Add(double milliseconds) {
    if (settled_) return false;
    if (++seen_ <= kWarmUpFrames) return false;
    frames_.push_back(milliseconds);
    if (static_cast<int>(frames_.size()) < kJudgedFrames) return false;
    settled_ = true;
    const auto mid = frames_.begin() + static_cast<std::ptrdiff_t>(frames_.size() / 2);
    // Only the middle element needs its sorted place.
    std::nth_element(frames_.begin(), mid, frames_.end());
    const bool slow = *mid > kSlowFrameMs;
    frames_ = {};
    return slow;
}

}  // namespace Engine
