/*
 * Tracks a window's windowed size and place through the display's events. Attach seeds a Tracker,
 * restores the saved position and registers a listener; from then on OnEvent updates the Tracker's
 * state, which Current copies out. The WindowMemory and the listener share that one Tracker.
 */
#include "engine/render/WindowMemory.h"

#include <SDL.h>

#include "engine/render/Display.h"

namespace Engine {
namespace {

bool IsFullscreen(SDL_Window* window) {
    // SDL_WINDOW_FULLSCREEN_DESKTOP contains this bit, so the test catches both kinds of full
    // screen.
    return (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
}

// A saved place is used only while some screen still shows part of the window.
bool OnSomeScreen(const SDL_Rect& r) {
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds{};
        if (SDL_GetDisplayBounds(i, &bounds) == 0 && SDL_HasIntersection(&r, &bounds)) return true;
    }
    return false;
}

}  // namespace

struct WindowMemory::Tracker {
    SDL_Window* window = nullptr;
    WindowState state;  // the windowed size and place

    void Follow() {
        state.fullscreen = IsFullscreen(window);
        // The flag is refreshed first, then the rest is left alone: a full-screen, minimized or
        // maximized window would overwrite the size and place to go back to.
        if (state.fullscreen ||
            (SDL_GetWindowFlags(window) & (SDL_WINDOW_MINIMIZED | SDL_WINDOW_MAXIMIZED)) != 0)
            return;
        int x = 0, y = 0;
        SDL_GetWindowSize(window, &state.width, &state.height);
        SDL_GetWindowPosition(window, &x, &y);
        state.x = x;
        state.y = y;
    }

    void OnEvent(const SDL_Event& ev) {
        // Ignoring key repeats makes a held F11 switch once, not back and forth.
        if (ev.type == SDL_KEYDOWN && ev.key.keysym.sym == SDLK_F11 && !ev.key.repeat) {
            const bool full = !IsFullscreen(window);
            // SDL returns 0 on success; after a failure the flag keeps its old value.
            if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0)
                state.fullscreen = full;
        } else if (ev.type == SDL_WINDOWEVENT && ev.window.windowID == SDL_GetWindowID(window) &&
                   (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                    ev.window.event == SDL_WINDOWEVENT_MOVED)) {
            Follow();
        }
    }
};

WindowMemory::WindowMemory(std::shared_ptr<Tracker> tracker) : tracker_(std::move(tracker)) {}

std::unique_ptr<WindowMemory> WindowMemory::Attach(Display& display, const WindowState& start) {
    SDL_Window* window =
        display.SdlRenderer() ? SDL_RenderGetWindow(display.SdlRenderer()) : nullptr;
    if (!window) return nullptr;
    auto tracker = std::make_shared<Tracker>();
    tracker->window = window;
    tracker->state = start;
    tracker->state.fullscreen = IsFullscreen(window);
    // Only the position is applied here, not the size. An unusable place is cleared, so Current
    // reports none until Follow reads a real one.
    if (start.x && start.y && OnSomeScreen({*start.x, *start.y, start.width, start.height}))
        SDL_SetWindowPosition(window, *start.x, *start.y);
    else
        tracker->state.x = tracker->state.y = std::nullopt;
    // Shared with the display's listener, so either may go first.
    display.AddEventListener([tracker](const SDL_Event& ev) { tracker->OnEvent(ev); });
    return std::unique_ptr<WindowMemory>(new WindowMemory(std::move(tracker)));
}

WindowState WindowMemory::Current() const {
    return tracker_->state;
}

}  // namespace Engine
