#pragma once

#include <cstdint>

namespace Engine {

// Frame timing of the current runtime. Inside fixed steps DeltaTime is the fixed step.
struct TimeState {
    double now = 0.0;
    float deltaTime = 0.0f;
    double frameSeconds = 0.0;  // this frame's length as the clock gave it (0 for the first)
    float fixedDeltaTime = 0.02f;
    double fixedTime = 0.0;
    std::uint64_t frameCount = 0;
    bool inFixedStep = false;
};

class Time {
public:
    static float DeltaTime();
    static float FixedDeltaTime();
    static void SetFixedDeltaTime(float seconds);
    // Seconds since the runtime started, as of the start of this frame.
    static float Now();
    static double NowPrecise();
    static double FixedTime();
    static std::uint64_t FrameCount();
    static bool InFixedStep();
};

}  // namespace Engine
