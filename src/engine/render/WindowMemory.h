#pragma once

#include <filesystem>
#include <memory>

#include "engine/platform/WindowState.h"

namespace Engine {

class Display;

// Follows the game's window so its size, place and full-screen flag can be kept for the next
// run, and gives the desktop's key for full screen: F11 switches between a window and the
// whole screen.
class WindowMemory {
public:
    // Puts the window where `start` says (when that place is on a screen) and starts following
    // it. Null for a display without a window.
    static std::unique_ptr<WindowMemory> Attach(Display& display, const WindowState& start);

    // The window as it is now; while full screen, the size and place it goes back to.
    WindowState Current() const;

    struct Tracker;

private:
    explicit WindowMemory(std::shared_ptr<Tracker> tracker);
    std::shared_ptr<Tracker> tracker_;
};

}  // namespace Engine
