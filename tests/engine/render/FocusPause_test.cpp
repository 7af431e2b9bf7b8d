// A flight holds still while the window is out of focus; nothing else does, and never on the
// simulated clock.
#include "engine/render/FocusPause.h"

#include <gtest/gtest.h>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

TEST(FocusPause, PausesOnlyAFlightOnTheRealClockUntilTheFocusComesBack) {
    struct Case {
        const char* name;
        bool realClock;
        bool inFlight;
        bool pausedWhileAway;
    };
    const Case cases[] = {
        {"flight in a window", true, true, true},
        {"menu in a window", true, false, false},
        {"flight on the simulated clock", false, true, false},
    };
    for (const Case& c : cases) {
        bool flight = c.inFlight;
        FocusPause pause(c.realClock, [&flight] { return flight; });
        pause.OnFocusChanged(false);
        EXPECT_EQ(pause.Paused(), c.pausedWhileAway) << c.name;
        // The moment of leaving decides: the flight ending meanwhile changes nothing.
        flight = !flight;
        EXPECT_EQ(pause.Paused(), c.pausedWhileAway) << c.name;
        pause.OnFocusChanged(true);
        EXPECT_FALSE(pause.Paused()) << c.name;
    }
}

TEST(FocusPause, IdlingKeepsGameTimeStillAndDropsTheInputThatCameMeanwhile) {
    Runtime runtime({.simulatedClock = true, .headless = true, .seed = 1});
    runtime.Step();
    FocusPause pause(true, [] { return true; });
    EXPECT_FALSE(pause.Idle(runtime));

    pause.OnFocusChanged(false);
    const double before = runtime.GetTime().now;
    // The click that brings the window back, over two paused frames.
    InputEvent click;
    click.kind = InputEvent::Kind::PointerDown;
    runtime.GetInput().Push(click);
    click.kind = InputEvent::Kind::PointerUp;
    runtime.GetInput().Push(click);
    EXPECT_TRUE(pause.Idle(runtime));
    EXPECT_TRUE(pause.Idle(runtime));
    EXPECT_EQ(runtime.GetTime().now, before);

    pause.Resume();
    EXPECT_FALSE(pause.Idle(runtime));
    runtime.Step();
    EXPECT_FALSE(runtime.GetInput().GetMouseButtonDown());
    EXPECT_FALSE(runtime.GetInput().GetMouseButton());
    EXPECT_FALSE(runtime.GetInput().GetMouseButtonUp());
}

}  // namespace
}  // namespace Engine
