/*
 * Feeds raw pointer and key events to the input manager and checks which clicks, swipes, held and
 * back events come out. Input is queued first and takes effect in the next step, so each helper
 * for a finger action costs one frame. The recorder turns every event into a string, some with the
 * frame number, so order and timing can be compared directly. The game must be in a gameplay state
 * for anything to be reported, so SetUp enters Swing and runs frame 0 before a test begins.
 */
#include "game/core/InputManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "game/core/GameManager.h"

namespace Gorsefield {
namespace {

using GS = GameManager::GameStates;
using Kind = Engine::InputEvent::Kind;

struct Recorder : Engine::Component {
    std::vector<std::string> events;
    void HandleClick() { events.push_back("click@" + std::to_string(Engine::Time::FrameCount())); }
    void HandleBack() { events.push_back("back"); }
    void HandleHeld() { events.push_back("held@" + std::to_string(Engine::Time::FrameCount())); }
    void HandleSwipe(InputManager::SwipeDirection d) {
        events.push_back(std::string("swipe ") + ToString(d));
    }
};

struct InputManagerTest : ::testing::Test {
    Engine::Runtime runtime;
    GameManager* game = nullptr;
    InputManager* input = nullptr;
    Recorder* rec = nullptr;
    // Carries over from one stroke to the next and is never put back to 100, 100. Only the
    // distance from where a stroke went down matters to the tests.
    Engine::Vector2 finger{100, 100};

    void SetUp() override {
        runtime.GetApplication().targetFrameRate = 30;
        Engine::GameObject& o = runtime.CreateObject("Managers");
        game = &o.AddComponent<GameManager>();
        input = &o.AddComponent<InputManager>();
        rec = &o.AddComponent<Recorder>();
        input->OnClick.Attach(rec, &Recorder::HandleClick);
        input->OnBack.Attach(rec, &Recorder::HandleBack);
        input->OnHeldDown.Attach(rec, &Recorder::HandleHeld);
        input->OnSwipe.Attach(rec, &Recorder::HandleSwipe);
        game->SetGameState(GS::Swing);
        runtime.Step();
    }
    void Push(Kind kind, Engine::Vector2 at) {
        Engine::InputEvent e;
        e.kind = kind;
        e.position = at;
        runtime.GetInput().Push(e);
    }
    void Down() { Push(Kind::PointerDown, finger), runtime.Step(); }
    // Takes an offset, not a position, and runs one frame, so repeated calls make a slow stroke.
    void Move(float dx, float dy) {
        finger += Engine::Vector2{dx, dy};
        Push(Kind::PointerMove, finger);
        runtime.Step();
    }
    void Up() { Push(Kind::PointerUp, finger), runtime.Step(); }
    std::vector<std::string> Swipes() const {
        std::vector<std::string> s;
        for (const auto& e : rec->events) {
            if (e.rfind("swipe", 0) == 0) s.push_back(e);
        }
        return s;
    }
};

TEST_F(InputManagerTest, NothingOutsideGameplayNotEvenTheBackKey) {
    for (GS state : {GS::Menu, GS::Reset, GS::Putt, GS::Results}) {
        game->SetGameState(state);
        Down();
        // 80 pixels would be a swipe during gameplay, so an empty log is due to the state and not
        // to a stroke that is too short.
        Move(80, 0);
        Up();
        Engine::InputEvent back;
        back.kind = Kind::KeyDown;
        back.key = "Escape";
        runtime.GetInput().Push(back);
        runtime.Step();
        EXPECT_TRUE(rec->events.empty()) << Tallowmere::ToString(state);
    }
}

TEST_F(InputManagerTest, ASwipeStrokeClicksFirstThenSwipes) {
    Down();
    // The finger is never lifted, so the swipe must be reported during the stroke. The click
    // belongs to frame 1, when the finger went down, and the swipe follows one frame later.
    Move(51, 0);
    EXPECT_EQ(rec->events, (std::vector<std::string>{"click@1", "swipe Right"}));
}

// Exactly 50 pixels is no swipe, while 51 is. Positive y counts as up.
TEST_F(InputManagerTest, DistanceThresholdIsExclusive) {
    struct Case {
        float dx, dy;
        std::vector<std::string> swipes;
    };
    for (const Case& c :
         {Case{50, 0, {}}, Case{51, 0, {"swipe Right"}}, Case{-51, 0, {"swipe Left"}},
          Case{0, 51, {"swipe Up"}}, Case{0, -50, {}}, Case{0, -51, {"swipe Down"}}}) {
        rec->events.clear();
        Down();
        Move(c.dx, c.dy);
        Up();
        EXPECT_EQ(Swipes(), c.swipes) << c.dx << "," << c.dy;
    }
}

// A stroke that stays short still becomes one swipe once half a second has passed. For 1, 2 per
// frame, 16 frames give 16 across and 32 up, so it goes up. With 2, 2 both are 32 and the tie goes
// to the vertical. With vertical swipes off, -1, 2 goes left although the finger moved further up.
TEST_F(InputManagerTest, SlowStrokesGoInTheirDominantDirection) {
    struct Case {
        bool vertical;
        float dx, dy;
        const char* expected;
    };
    // 16 moving frames at 30 fps pass the half second without reaching 50 pixels.
    for (const Case& c : {Case{true, 1, 2, "swipe Up"}, Case{true, 2, 2, "swipe Up"},
                          Case{true, -2, 1, "swipe Left"}, Case{false, -1, 2, "swipe Left"},
                          Case{false, 1, -2, "swipe Right"}}) {
        // Set before the finger goes down, so the whole stroke is judged by one setting.
        input->DetectVerticalSwipes = c.vertical;
        rec->events.clear();
        Down();
        for (int i = 0; i < 16; ++i)
            Move(c.dx, c.dy);
        Up();
        EXPECT_EQ(Swipes(), std::vector<std::string>{c.expected}) << c.dx << "," << c.dy;
    }
}

TEST_F(InputManagerTest, HoldingRepeatsTheHeldEventUntilRelease) {
    // SetUp used frame 0, so the press is seen in frame 1 and the frame numbers below count from
    // there.
    Down();  // frame 1
    while (Engine::Time::FrameCount() < 95)
        runtime.Step();
    Up();
    std::vector<std::string> held;
    for (const auto& e : rec->events) {
        if (e.rfind("held", 0) == 0) held.push_back(e);
    }
    // Counted down from frame 1: below zero after 91 frames of 1/30 s.
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.front(), "held@91");
    // The event comes again in each further frame, and the frame of the release, 96, adds none.
    EXPECT_EQ(held.back(), "held@95");
    rec->events.clear();
    Down();
    // One second is less than the three needed. If the countdown had stayed below zero from the
    // first hold, held events would appear here at once.
    runtime.RunFor(1.0);
    Up();
    EXPECT_EQ(rec->events.size(), 1u);  // the click: the countdown started over
}

TEST_F(InputManagerTest, ActionKeysTapAndHoldButNotTheKeyThatStartedTheRound) {
    // Only queues the event and runs no frame, so a test can change the state between the key
    // press and the step that handles it.
    const auto key = [&](Kind kind, const char* name) {
        Engine::InputEvent e;
        e.kind = kind;
        e.key = name;
        runtime.GetInput().Push(e);
    };
    for (const char* name : {"Space", "Return", "Pad:a"}) {
        rec->events.clear();
        key(Kind::KeyDown, name);
        runtime.Step();
        key(Kind::KeyUp, name);
        runtime.Step();
        // The press gives the one event; the release adds nothing.
        EXPECT_EQ(rec->events.size(), 1u) << name;
    }

    // Held for three seconds it holds; released, the countdown starts over.
    rec->events.clear();
    key(Kind::KeyDown, "Space");
    // 3.1 s is 93 frames at 30 fps, just past the three seconds.
    runtime.RunFor(3.1);
    key(Kind::KeyUp, "Space");
    runtime.Step();
    // Stops the test if there are fewer than two events, as the next line reads the second one.
    // The first comes from the press itself.
    ASSERT_GE(rec->events.size(), 2u);
    EXPECT_EQ(rec->events[1].rfind("held", 0), 0u);

    // Return pressing play in the menu is down in the frame the swing begins.
    game->SetGameState(GS::Menu);
    runtime.Step();
    rec->events.clear();
    key(Kind::KeyDown, "Return");
    // The key is still queued when the state changes, so it is handled in the first frame of
    // Swing. It must not count as a tap in the round it has just started.
    game->SetGameState(GS::Swing);
    runtime.Step();
    EXPECT_TRUE(rec->events.empty());
}

}  // namespace
}  // namespace Gorsefield
