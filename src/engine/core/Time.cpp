/*
 * Reads the current runtime's TimeState afresh on each call, so a runtime must exist before these
 * are used.
 */
#include "engine/core/Time.h"

#include "engine/core/Runtime.h"

namespace Engine {
namespace {
TimeState& State() {
    return Runtime::Current().GetTime();
}
}  // namespace

float Time::DeltaTime() {
    return State().deltaTime;
}
float Time::FixedDeltaTime() {
    return State().fixedDeltaTime;
}
void Time::SetFixedDeltaTime(float seconds) {
    // Zero or less is ignored, since the fixed-step loop could then never catch up.
    if (seconds > 0.0f) State().fixedDeltaTime = seconds;
}
float Time::Now() {
    return static_cast<float>(State().now);
}
double Time::NowPrecise() {
    return State().now;
}
double Time::FixedTime() {
    return State().fixedTime;
}
std::uint64_t Time::FrameCount() {
    return State().frameCount;
}
bool Time::InFixedStep() {
    return State().inFixedStep;
}

}  // namespace Engine
