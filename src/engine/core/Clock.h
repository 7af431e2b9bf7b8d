#pragma once

#include <chrono>
#include <memory>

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

std::unique_ptr<Clock> MakeClock(bool simulated);

}  // namespace Engine
