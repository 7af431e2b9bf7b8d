/*
 * Feeds batches of raw input events to a Runtime and checks what its input state reports after
 * each step. The touch tests are tables in which a row is one frame: the events to push, then the
 * single touch expected once the step has run. One Runtime lives through a whole table, so a row
 * depends on the rows before it. The key test makes the same Push and Step calls by hand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

using K = InputEvent::Kind;

// When touches is 0, the phase, position and delta are not compared, and such rows only fill them
// in.
struct Frame {
    std::vector<InputEvent> pushed;
    int touches;
    TouchPhase phase;
    Vector2 position, delta;
};

// Pushes each frame's events, steps, and checks finger `finger`.
void RunFrames(const std::vector<Frame>& frames, int finger) {
    Runtime runtime;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const Frame& f = frames[i];
        for (const InputEvent& e : f.pushed)
            runtime.GetInput().Push(e);
        runtime.Step();
        const InputState& in = runtime.GetInput();
        ASSERT_EQ(in.TouchCount(), f.touches) << "frame " << i;
        if (f.touches == 0) continue;
        // A count mismatch has already returned from this helper, so index 0 is read only when a
        // touch exists.
        const Touch& t = in.GetTouch(0);
        EXPECT_EQ(t.fingerId, finger) << "frame " << i;
        EXPECT_EQ(t.phase, f.phase) << "frame " << i;
        EXPECT_EQ(t.position.x, f.position.x) << "frame " << i;
        EXPECT_EQ(t.position.y, f.position.y) << "frame " << i;
        EXPECT_EQ(t.deltaPosition.x, f.delta.x) << "frame " << i;
        EXPECT_EQ(t.deltaPosition.y, f.delta.y) << "frame " << i;
    }
}

// The delta runs from the previous frame's position, not from the previous event: two moves ending
// at {160, 60} after a frame at {100, 50} give {60, 10}. The release carries a position too, so
// Ended still reports the last {10, 0}.
TEST(TouchPhases, AMouseDragIsFingerZero) {
    RunFrames(
        {
            {{{K::PointerDown, {100, 50}}}, 1, TouchPhase::Began, {100, 50}, {0, 0}},
            {{{K::PointerMove, {130, 50}}, {K::PointerMove, {160, 60}}},
             1,
             TouchPhase::Moved,
             {160, 60},
             {60, 10}},
            {{}, 1, TouchPhase::Stationary, {160, 60}, {0, 0}},
            {{{K::PointerMove, {200, 60}}}, 1, TouchPhase::Moved, {200, 60}, {40, 0}},
            {{{K::PointerUp, {210, 60}}}, 1, TouchPhase::Ended, {210, 60}, {10, 0}},
            {{}, 0, TouchPhase::Ended, {}, {}},
            // A move with no button held is no touch.
            {{{K::PointerMove, {300, 60}}}, 0, TouchPhase::Ended, {}, {}},
        },
        0);
}

TEST(TouchPhases, AFingerCanBeCanceled) {
    RunFrames(
        {
            {{{K::TouchDown, {10, 10}, 3}}, 1, TouchPhase::Began, {10, 10}, {0, 0}},
            {{{K::TouchMove, {10, 30}, 3}}, 1, TouchPhase::Moved, {10, 30}, {0, 20}},
            {{{K::TouchCancel, {10, 30}, 3}}, 1, TouchPhase::Canceled, {10, 30}, {0, 0}},
            {{}, 0, TouchPhase::Ended, {}, {}},
        },
        3);
}

// Began wins over Moved within one frame, but the move still counts in position and delta. It is
// not reported again later, so the next frame is Stationary.
TEST(TouchPhases, AMoveInTheFrameOfTheDownStillBegins) {
    RunFrames(
        {
            {{{K::PointerDown, {0, 0}}, {K::PointerMove, {8, 6}}},
             1,
             TouchPhase::Began,
             {8, 6},
             {8, 6}},
            {{}, 1, TouchPhase::Stationary, {8, 6}, {0, 0}},
        },
        0);
}

TEST(TouchPhases, ATapPushedAtOnceSpansTwoFrames) {
    // Down and up in the same batch: the touch begins in one frame and ends in the next.
    RunFrames(
        {
            {{{K::PointerDown, {5, 5}}, {K::PointerUp, {5, 5}}},
             1,
             TouchPhase::Began,
             {5, 5},
             {0, 0}},
            {{}, 1, TouchPhase::Ended, {5, 5}, {0, 0}},
            {{}, 0, TouchPhase::Ended, {}, {}},
        },
        0);
}

TEST(KeyInput, EscapeIsAKeyLikeAnyOther) {
    Runtime runtime;
    runtime.GetInput().Push({K::KeyDown, {}, 0, "Escape"});
    runtime.GetInput().Push({K::KeyUp, {}, 0, "Escape"});
    // Both events are queued, yet this step shows only the press. The release waits for the next
    // one, so a quick tap is seen as held for a frame.
    runtime.Step();
    EXPECT_TRUE(runtime.GetInput().GetKeyDown("Escape"));
    EXPECT_TRUE(runtime.GetInput().GetKey("Escape"));
    runtime.Step();
    EXPECT_TRUE(runtime.GetInput().GetKeyUp("Escape"));
    EXPECT_FALSE(runtime.GetInput().GetKey("Escape"));
}

}  // namespace
}  // namespace Engine
