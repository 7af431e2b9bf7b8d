#pragma once

#include <chrono>
#include <cstddef>
#include <memory>
#include <vector>

namespace Engine {

// Decides how long a frame lasts. The real clock sleeps to the target rate; the simulated
// clock returns the target frame time at once, so headless runs are exact and fast.
class Clock {
public:
    virtual ~Clock() = default;
    // Called at the start of every frame but the first; returns that frame's delta in seconds.
    virtual double NextFrame(int targetFrameRate) = 0;
    virtual bool Simulated() const = 0;
};

class SimulatedClock final : public Clock {
public:
    double NextFrame(int targetFrameRate) override;
    bool Simulated() const override { return true; }
};

class RealClock final : public Clock {
public:
    RealClock();
    double NextFrame(int targetFrameRate) override;
    bool Simulated() const override { return false; }

private:
    std::chrono::steady_clock::time_point last_;
};

// Gives back recorded deltas in order, then the simulated clock's; never sleeps.
class ReplayClock final : public Clock {
public:
    explicit ReplayClock(std::vector<double> deltas) : deltas_(std::move(deltas)) {}
    double NextFrame(int targetFrameRate) override;
    bool Simulated() const override { return true; }

private:
    std::vector<double> deltas_;
    std::size_t next_ = 0;
};

std::unique_ptr<Clock> MakeClock(bool simulated);

}  // namespace Engine
