#pragma once

#include <functional>

namespace Engine {

class Runtime;

// Holds the game still while its window is out of focus at a moment that asks for it (a ball
// in flight), so nothing is missed; it goes on when the window comes back. Only a game on the
// real clock pauses: a simulated run has no window to lose and must stay exact.
class FocusPause {
public:
    // `pausable` says, when the focus goes, whether the game should hold still now.
    FocusPause(bool realClock, std::function<bool()> pausable);

    void OnFocusChanged(bool focused);
    // Ends a pause whatever the focus (the window is being closed, say).
    void Resume() { paused_ = false; }
    bool Paused() const { return paused_; }

    // While paused: pumps the window's events (the focus coming back ends the pause), keeps the
    // real clock in step so the pause is not counted as game time, and drops the input it
    // brought (the click that gives the focus back is not a tap). False when not paused.
    bool Idle(Runtime& runtime);

private:
    bool realClock_;
    std::function<bool()> pausable_;
    bool paused_ = false;
};

}  // namespace Engine
