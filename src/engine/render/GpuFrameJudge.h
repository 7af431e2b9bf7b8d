#pragma once

#include <vector>

namespace Engine {

// Watches the first frames a GPU renderer draws and says whether our software renderer would
// do better: a driver that names no software rasterizer can still be one, or a GPU slower at
// this than the CPU. Frames while the first textures upload are left out.
class GpuFrameJudge {
public:
    static constexpr int kWarmUpFrames = 15;
    static constexpr int kJudgedFrames = 45;
    // Our software path draws the game's screens in 3.7-6.3 ms at 1280x720.
    static constexpr double kSlowFrameMs = 10.0;

    // One frame's CPU milliseconds; true once, on the frame that settles it for the CPU.
    bool Add(double milliseconds);
    bool Settled() const { return settled_; }

private:
    int seen_ = 0;
    bool settled_ = false;
    std::vector<double> frames_;
};

}  // namespace Engine
