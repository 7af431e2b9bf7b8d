#include "engine/core/Clock.h"

#include <algorithm>
#include <thread>

namespace Engine {
namespace {

// With no target the simulated clock runs at 60 frames a second.
constexpr int kDefaultRate = 60;
// A stall (debugger, window drag) never turns into one huge frame.
constexpr double kMaxDelta = 1.0 / 3.0;

double FrameTime(int rate) {
    return 1.0 / (rate > 0 ? rate : kDefaultRate);
}

}  // namespace

double SimulatedClock::NextFrame(int targetFrameRate) {
    return FrameTime(targetFrameRate);
}

RealClock::RealClock() : last_(std::chrono::steady_clock::now()) {}

double RealClock::NextFrame(int targetFrameRate) {
    using namespace std::chrono;
    if (targetFrameRate > 0) {
        const auto due = last_ + duration_cast<steady_clock::duration>(
                                     duration<double>(FrameTime(targetFrameRate)));
        std::this_thread::sleep_until(due);
    }
    const auto now = steady_clock::now();
    const double delta = duration<double>(now - last_).count();
    last_ = now;
    return std::clamp(delta, 0.0, kMaxDelta);
}

double ReplayClock::NextFrame(int targetFrameRate) {
    return next_ < deltas_.size() ? deltas_[next_++] : FrameTime(targetFrameRate);
}

std::unique_ptr<Clock> MakeClock(bool simulated) {
    if (simulated) return std::make_unique<SimulatedClock>();
    return std::make_unique<RealClock>();
}

}  // namespace Engine
