// A real window (under Xvfb in the suite): F11 switches full screen, and the size kept for the
// next run is the window's own, not the screen's it filled.
#include "engine/render/WindowMemory.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/core/Runtime.h"
#include "engine/render/Display.h"

namespace Engine {
namespace {

void PressF11(Display& display, Runtime& runtime) {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
        SDL_Event ev{};
        ev.type = type;
        ev.key.keysym.sym = SDLK_F11;
        ev.key.keysym.scancode = SDL_SCANCODE_F11;
        SDL_PushEvent(&ev);
    }
    display.PumpEvents(runtime);
}

TEST(WindowMemory, F11SwitchesFullScreenAndTheWindowedSizeIsKept) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display (the suite runs this under Xvfb)";
    Runtime runtime({.simulatedClock = true, .headless = false, .seed = 1});
    DisplayConfig config;
    config.headless = false;
    config.width = 640;
    config.height = 360;
    Display* display = CreateDisplay(runtime, config);
    ASSERT_NE(display, nullptr);
    WindowState start;
    start.width = 640;
    start.height = 360;
    start.x = -100000;  // on no screen: the window stays centred
    start.y = 0;
    const auto memory = WindowMemory::Attach(*display, start);
    ASSERT_NE(memory, nullptr);
    EXPECT_FALSE(memory->Current().x.has_value());
    EXPECT_FALSE(memory->Current().fullscreen);

    SDL_Window* window = SDL_RenderGetWindow(display->SdlRenderer());
    PressF11(*display, runtime);
    EXPECT_TRUE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_TRUE(memory->Current().fullscreen);
    EXPECT_EQ(memory->Current().width, 640);
    EXPECT_EQ(memory->Current().height, 360);

    PressF11(*display, runtime);
    EXPECT_FALSE(SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN);
    EXPECT_FALSE(memory->Current().fullscreen);
    EXPECT_EQ(memory->Current().width, 640);
}

}  // namespace
}  // namespace Engine
