/*
 * Latches a pause when focus goes and, while it lasts, runs a reduced frame of events, clock and
 * input.
 */
#include "engine/render/FocusPause.h"

#include "engine/core/Runtime.h"
#include "engine/render/Display.h"

namespace Engine {

FocusPause::FocusPause(bool realClock, std::function<bool()> pausable)
    : realClock_(realClock), pausable_(std::move(pausable)) {}

void FocusPause::OnFocusChanged(bool focused) {
    if (focused) {
        paused_ = false;
    } else if (realClock_ && pausable_ && pausable_()) {
        paused_ = true;
    }
}

bool FocusPause::Idle(Runtime& runtime) {
    // Checked once, so a call whose events end the pause still returns true and play resumes on
    // the next.
    if (!paused_) return false;
    if (Display* display = FindDisplay(runtime)) display->PumpEvents(runtime);
    runtime.GetClock().NextFrame(runtime.GetApplication().targetFrameRate);
    runtime.GetInput().Sample();
    return true;
}

}  // namespace Engine
