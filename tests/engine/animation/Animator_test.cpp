/*
 * Checks how an Animator moves between a controller's states, samples their clips onto a small
 * object tree and raises animation events, and how controllers are read from JSON. The animator
 * tests build a controller in code and step a Runtime at a fixed 50 frames a second, so the
 * expected values follow from frame counts. Parameters set between steps are judged in the next
 * step. The frame that enters a state shows its time 0, so n further frames at normal speed show n
 * / 50 s of the clip. The controller file tests need no Runtime: they hand JSON text or files
 * straight to the loading functions.
 */
#include "engine/animation/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/animation/AnimationBindings.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/support/LogCapture.h"

namespace Engine {
namespace {

constexpr int kRate = 50;  // frame n starts at n / 50 s

using Testing::LogCapture;

// A clip with one linear track that moves the child "Panel" from `from` to `to`. The path is
// relative to the animator's object. With length 0 both keys fall on time 0, so callers pass equal
// values and it does not matter which key wins.
AnimationClip Slide(std::string name, float from, float to, float length) {
    AnimationClip clip;
    clip.name = std::move(name);
    clip.tracks.push_back({"Panel", "position.y", {{0.0f, from}, {length, to}}, {}});
    return clip;
}

// The screens' controller: "Play" opens, "Stop" closes.
std::shared_ptr<const AnimatorController> ScreenController() {
    // Hidden comes first in the list, and with no default named the tests expect the animator to
    // start there.
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Play", false}, {"Stop", false}};
    c->states = {{"Hidden", Slide("Hidden", 0.0f, 0.0f, 0.0f)},
                 {"Show", Slide("Show", 0.0f, 10.0f, 0.5f)},
                 {"Hide", Slide("Hide", 10.0f, 0.0f, 0.5f)}};
    // Each transition asks for one flag set and the other cleared, so flipping a single flag is
    // not enough to reverse the screen. Nothing leads back to Hidden: once opened, the screen
    // alternates between Show and Hide.
    c->transitions = {{"Hidden", "Show", {{"Play", true}, {"Stop", false}}},
                      {"Hide", "Show", {{"Play", true}, {"Stop", false}}},
                      {"Show", "Hide", {{"Stop", true}, {"Play", false}}}};
    std::string error;
    EXPECT_TRUE(c->Validate(error)) << error;
    return c;
}

// Gives each test a fresh Runtime with a Screen object and its child Panel. Tests put the animator
// on Screen, which is what makes the track path "Panel" resolve to `panel`.
struct AnimatorTest : ::testing::Test {
    Runtime runtime;
    GameObject* screen = nullptr;
    GameObject* panel = nullptr;

    void SetUp() override {
        // Must be set before the first step: the frame counts in the tests rely on 0.02 s a frame.
        runtime.GetApplication().targetFrameRate = kRate;
        screen = &runtime.CreateObject("Screen");
        panel = &runtime.CreateObject("Panel", &screen->GetTransform());
    }
    float PanelY() const { return panel->GetTransform().LocalPosition().y; }
    void Frames(int n) {
        for (int i = 0; i < n; ++i)
            runtime.Step();
    }
};

TEST_F(AnimatorTest, PlayAndStopDriveTheScreenStates) {
    auto& animator = screen->AddComponent<Animator>(ScreenController());
    Frames(3);
    EXPECT_EQ(animator.CurrentState(), "Hidden");
    EXPECT_EQ(animator.Parameters(), (std::vector<std::string>{"Play", "Stop"}));

    animator.SetBool("Play", true);
    animator.SetBool("Stop", false);
    // This step takes the transition and samples Show at time 0, so the panel is still on the
    // first key.
    runtime.Step();
    EXPECT_EQ(animator.CurrentState(), "Show");
    EXPECT_FLOAT_EQ(PanelY(), 0.0f);
    // 12 frames of 0.02 s are 0.24 s, and 0.24 / 0.5 of the way to 10 is 4.8.
    Frames(12);  // 0.24 s of 0.5 s
    EXPECT_NEAR(PanelY(), 4.8f, 1e-3f);
    // 52 frames after entry is 1.04 s, well past the 0.5 s clip, so the last key's value has to
    // stay.
    Frames(40);  // held at the end
    EXPECT_FLOAT_EQ(PanelY(), 10.0f);

    // Both conditions must hold: Stop alone while Play is still true keeps the screen open.
    animator.SetBool("Stop", true);
    runtime.Step();
    EXPECT_EQ(animator.CurrentState(), "Show");
    animator.SetBool("Play", false);
    runtime.Step();
    EXPECT_EQ(animator.CurrentState(), "Hide");
    // 25 frames are exactly the 0.5 s of Hide, which brings the panel from 10 back to 0.
    Frames(25);
    EXPECT_FLOAT_EQ(PanelY(), 0.0f);

    // Reopening mid-close starts the opening from its beginning.
    animator.SetBool("Stop", false);
    animator.SetBool("Play", true);
    runtime.Step();
    EXPECT_EQ(animator.CurrentState(), "Show");
    EXPECT_FLOAT_EQ(PanelY(), 0.0f);
}

// A transition from any state is not taken again from the state it leads to, and one from a
// state the animator is not in, or that does not exist, is never taken; switching the controller
// picks by the new one's states.
TEST_F(AnimatorTest, TransitionsMatchTheirFromAndToStates) {
    // Once Go is true in Hidden, two transitions match: the one from any state (empty `from`) and
    // Hidden to Hide. The earlier in the list wins, so Show is expected. The transition from
    // "Gone" has no conditions, so it would fire in the very first frames if its `from` were not
    // checked.
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {{"Go", false}};
    c->states = {{"Hidden", Slide("Hidden", 0.0f, 0.0f, 0.0f)},
                 {"Show", Slide("Show", 0.0f, 10.0f, 0.5f)},
                 {"Hide", Slide("Hide", 10.0f, 0.0f, 0.5f)}};
    c->transitions = {
        {"", "Show", {{"Go", true}}}, {"Hidden", "Hide", {{"Go", true}}}, {"Gone", "Hide", {}}};
    auto& animator = screen->AddComponent<Animator>(std::shared_ptr<const AnimatorController>(c));
    Frames(2);
    EXPECT_EQ(animator.CurrentState(), "Hidden");
    animator.SetBool("Go", true);
    runtime.Step();
    EXPECT_EQ(animator.CurrentState(), "Show");
    Frames(12);  // not entered again each frame: the slide goes on
    EXPECT_NEAR(PanelY(), 4.8f, 1e-3f);

    // The new controller declares Play and Stop and has no transition from any state, so from here
    // only its own conditions can move the animator; Go no longer plays a part.
    animator.SetController(ScreenController());
    animator.SetBool("Play", true);
    Frames(2);
    EXPECT_EQ(animator.CurrentState(), "Show");
    animator.SetBool("Play", false);
    animator.SetBool("Stop", true);
    runtime.Step();
    EXPECT_EQ(animator.CurrentState(), "Hide");
}

// Play enters a state without any transition or parameter. Both flags stay false here, so no
// transition of the controller leads out of Hide again.
TEST_F(AnimatorTest, PlayEntersAStateAndUnknownStatesAreRefused) {
    LogCapture log;
    auto& animator = screen->AddComponent<Animator>(ScreenController());
    runtime.Step();
    EXPECT_TRUE(animator.Play("Hide"));
    runtime.Step();
    EXPECT_EQ(animator.CurrentState(), "Hide");
    // Hide starts at 10, so this value shows that the clip was sampled at time 0 in the first step
    // after Play.
    EXPECT_FLOAT_EQ(PanelY(), 10.0f);
    // Refused twice on purpose: the state must stay as it was, and the log must hold one line, not
    // one per call.
    EXPECT_FALSE(animator.Play("Nowhere"));
    EXPECT_FALSE(animator.Play("Nowhere"));
    EXPECT_EQ(animator.CurrentState(), "Hide");
    EXPECT_EQ(log.Count("Nowhere"), 1);
}

// Receives animation events and notes the frame number and the string of each call; both lists
// grow together, so equal indices belong to the same event.
struct Counter : Component {
    std::vector<std::uint64_t> frames;
    std::vector<std::string> texts;
    void HandleImpact(const AnimationEvent& e) {
        frames.push_back(Time::FrameCount());
        texts.push_back(e.stringParameter);
    }
};

// Idle is first and has an empty clip, and there are no transitions, so Swing starts exactly when
// a test calls Play. That pins the clip's time 0 to a known frame.
std::shared_ptr<const AnimatorController> SwingController(float eventTime, bool loop, float length,
                                                          float stateSpeed = 1.0f) {
    auto c = std::make_shared<AnimatorController>();
    AnimationClip clip;
    clip.name = "Swing";
    // Set by hand because the clip has no tracks, so there are no keys to show where it ends.
    clip.length = length;
    clip.loop = loop;
    clip.events = {{eventTime, "Impact", "hit", 0.0f}};
    c->states = {{"Idle", {}}, {"Swing", clip, stateSpeed}};
    return c;
}

TEST_F(AnimatorTest, AnEventFiresOnceAtItsTime) {
    struct Case {
        float eventTime;
        bool loop;
        float length;
        float animatorSpeed;
        float stateSpeed;
        std::vector<std::uint64_t> frames;  // entered in frame 1, run through frame 100
    };
    // An event fires in the first frame whose clip time has reached it. Frame f shows (f - 1) *
    // 0.02 s times both speeds: at double speed frame 13 shows 0.48 s and frame 14 shows 0.52 s,
    // so 0.5 s fires in 14. In the loop, 0.25 s lies between frames 13 (0.24 s) and 14 (0.26 s),
    // and each lap of 0.5 s adds 25 frames. The next hit would be frame 114, beyond the run.
    const Case cases[] = {
        {0.5f, false, 1.0f, 1.0f, 1.0f, {26}},  // 0.5 s after entering; silent at 0.48 s
        {0.2f, false, 1.0f, 1.0f, 1.0f, {11}},  // 0.2 s fires, 0.18 s does not
        {0.0f, false, 1.0f, 1.0f, 1.0f, {1}},   // at entry
        {1.0f, false, 1.0f, 1.0f, 1.0f, {51}},  // on the last frame, then never while holding
        {0.5f, false, 1.0f, 2.0f, 1.0f, {14}},  // doubled: 0.52 s of clip in frame 14
        {0.5f, false, 1.0f, 1.0f, 0.5f, {51}},  // the state's own speed halves it
        {0.25f, true, 0.5f, 1.0f, 1.0f, {14, 39, 64, 89}},  // a loop fires once a lap
        {0.5f, false, 1.0f, 0.0f, 1.0f, {}},                // frozen
    };
    for (const Case& c : cases) {
        // Each case gets its own Runtime so that its frame count starts at 0 again and the
        // expected frame numbers can be absolute.
        Runtime r;
        r.GetApplication().targetFrameRate = kRate;
        GameObject& golfer = r.CreateObject("Golfer");
        auto& counter = golfer.AddComponent<Counter>();
        auto& animator = golfer.AddComponent<Animator>(
            SwingController(c.eventTime, c.loop, c.length, c.stateSpeed));
        // Handlers are found by the event's function name. Attached before Swing is entered, so
        // the event at time 0 has a receiver too.
        animator.OnAnimationEvent("Impact").Attach(&counter, &Counter::HandleImpact);
        animator.SetSpeed(c.animatorSpeed);
        r.Step();  // frame 0: Idle
        animator.Play("Swing");
        while (Time::FrameCount() < 100)
            r.Step();
        const std::string what = std::to_string(c.eventTime) + (c.loop ? " loop" : "") + " x" +
                                 std::to_string(c.animatorSpeed) + " x" +
                                 std::to_string(c.stateSpeed);
        // Entered by Play after frame 0, so time 0 is frame 1.
        EXPECT_EQ(counter.frames, c.frames) << what;
        // Checks that the clip's string arrives with each call; the frozen case has no calls and
        // passes with an empty list.
        for (const auto& text : counter.texts)
            EXPECT_EQ(text, "hit");
    }
}

TEST_F(AnimatorTest, AnEventWithoutHandlerIsLoggedOnce) {
    LogCapture log;
    // A 0.1 s loop lasts five frames, so 30 frames pass the event about six times, yet only one
    // line may be logged.
    auto& animator = screen->AddComponent<Animator>(SwingController(0.0f, true, 0.1f));
    animator.Play("Swing");
    Frames(30);
    EXPECT_EQ(log.Count("Impact"), 1);
}

// Stands in for a sprite renderer: a colour and a sprite name.
struct Tint : Component {
    // White to begin with, so a track that should write alpha alone would be caught if it changed
    // red as well.
    Color color = Color::White();
    std::string sprite;
    Color GetColor() const { return color; }
    void SetColor(Color c) { color = c; }
};

TEST_F(AnimatorTest, TracksReachTransformActiveFlagAndBoundProperties) {
    auto& bindings = runtime.GetSubsystem<AnimationBindings>();
    // Binds the whole colour under one name; the track below then addresses a single channel by
    // adding ".a".
    bindings.BindColor<Tint>("Tint.color", &Tint::GetColor, &Tint::SetColor);
    // The return value tells whether the object had the component to write to, so an object
    // without a Tint is reported rather than silently accepted.
    bindings.BindText("Tint.sprite", [](GameObject& o, const std::string& s) {
        Tint* t = o.GetComponent<Tint>();
        if (t) t->sprite = s;
        return t != nullptr;
    });
    auto& tint = panel->AddComponent<Tint>();
    GameObject& badge = runtime.CreateObject("Badge", &panel->GetTransform());

    auto c = std::make_shared<AnimatorController>();
    AnimationClip clip;
    // The third field holds number keys and the fourth text keys; each track fills one of them. A
    // key's ease shapes the stretch from that key to the next, and Step holds the old value until
    // the next key's time.
    clip.tracks = {
        {"Panel", "rotation", {{0.0f, 0.0f, Easing::Ease::CubicOut}, {1.0f, 90.0f}}, {}},
        {"Panel", "scale.x", {{0.0f, 1.0f}, {1.0f, 3.0f}}, {}},
        {"Panel", "Tint.color.a", {{0.0f, 0.0f}, {0.5f, 1.0f}}, {}},
        {"Panel", "Tint.sprite", {}, {{0.0f, "swing_1"}, {0.5f, "swing_2"}}},
        {"Panel/Badge", "active", {{0.0f, 0.0f, Easing::Ease::Step}, {0.6f, 1.0f}}, {}},
    };
    c->states = {{"Show", clip}};
    screen->AddComponent<Animator>(c);

    runtime.Step();  // time 0
    EXPECT_FLOAT_EQ(tint.color.a, 0.0f);
    EXPECT_EQ(tint.sprite, "swing_1");
    EXPECT_FALSE(badge.ActiveSelf());
    // Halfway through the one-second tracks. CubicOut gives 1 - 0.5^3 = 0.875, so the rotation is
    // 78.75, while the linear scale is 1 + 2 * 0.5 = 2.
    Frames(25);  // 0.5 s
    EXPECT_NEAR(panel->GetTransform().LocalRotation(), 90.0f * 0.875f, 1e-3f);
    EXPECT_NEAR(panel->GetTransform().LocalScale().x, 2.0f, 1e-3f);
    EXPECT_FLOAT_EQ(tint.color.a, 1.0f);
    EXPECT_EQ(tint.color.r, 1.0f);  // other channels untouched
    EXPECT_EQ(tint.sprite, "swing_2");
    EXPECT_FALSE(badge.ActiveSelf());
    // The badge was switched off at time 0, so the animator must still be able to reach an
    // inactive object to switch it on.
    Frames(5);  // 0.6 s
    EXPECT_TRUE(badge.ActiveSelf());
}

TEST_F(AnimatorTest, UnreachableTracksAreSkippedWithOneLineEach) {
    LogCapture log;
    auto c = std::make_shared<AnimatorController>();
    AnimationClip clip;
    // The first track names no existing child and the second a property that nobody bound. The
    // valid one comes last, to show that skipping the others does not end the sampling.
    clip.tracks = {{"Missing", "position.x", {{0.0f, 5.0f}}, {}},
                   {"Panel", "Glow.power", {{0.0f, 5.0f}}, {}},
                   {"Panel", "position.x", {{0.0f, 5.0f}}, {}}};
    c->states = {{"Loop", clip}};
    auto& animator = screen->AddComponent<Animator>(c);
    Frames(3);
    // Enters the same state a second time: looking up the tracks again must not log them again.
    animator.Play("Loop");
    Frames(3);
    EXPECT_EQ(log.Count("\"Missing\""), 1);
    EXPECT_EQ(log.Count("\"Glow.power\""), 1);
    EXPECT_FLOAT_EQ(panel->GetTransform().LocalPosition().x, 5.0f);
}

// An animator copied along with its object must drive the copy's Panel, not the one its source was
// driving, and must keep its own parameters and state.
TEST_F(AnimatorTest, ACopyAnimatesItsOwnChildren) {
    auto& animator = screen->AddComponent<Animator>(ScreenController());
    runtime.Step();
    GameObject& copy = runtime.Instantiate(*screen);
    Transform* copiedPanel = copy.GetTransform().Find("Panel");
    // An ASSERT, because the pointer is dereferenced below.
    ASSERT_NE(copiedPanel, nullptr);
    auto* copied = copy.GetComponent<Animator>();
    copied->SetBool("Play", true);
    // Enters Show and runs it for 0.58 s, past its end, so the copied panel must rest at 10
    // exactly.
    Frames(30);
    EXPECT_FLOAT_EQ(copiedPanel->LocalPosition().y, 10.0f);
    EXPECT_FLOAT_EQ(PanelY(), 0.0f);
    EXPECT_EQ(animator.CurrentState(), "Hidden");
}

TEST_F(AnimatorTest, TimeAwayWhileInactiveDoesNotCount) {
    auto& animator = screen->AddComponent<Animator>(ScreenController());
    runtime.Step();
    animator.SetBool("Play", true);
    // The first of the 11 frames enters Show at time 0, so ten count: 0.2 / 0.5 * 10 = 4.
    Frames(11);  // Show entered, then 0.2 s of it
    EXPECT_NEAR(PanelY(), 4.0f, 1e-3f);
    screen->SetActive(false);
    // A full second away. If it counted, the 0.5 s clip would be over and the panel at 10.
    Frames(50);
    screen->SetActive(true);
    // The first step after coming back adds no time either; the one after it adds the usual 0.02
    // s, which is 0.4 of movement.
    runtime.Step();
    EXPECT_NEAR(PanelY(), 4.0f, 1e-3f);
    runtime.Step();
    EXPECT_NEAR(PanelY(), 4.4f, 1e-3f);
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheClip) {
    auto c = std::make_shared<AnimatorController>();
    c->states = {{"Open", Slide("Open", 0.0f, 10.0f, 0.5f)},
                 {"Idle", Slide("Idle", 10.0f, 10.0f, 0.0f)}};
    // No conditions, only an exit time. It is a share of the clip and not seconds: 1.0 lets the
    // 0.5 s clip leave at 0.5 s.
    c->transitions = {{"Open", "Idle", {}, true, 1.0f}};
    auto& animator = screen->AddComponent<Animator>(c);
    // The first frame shows time 0, so 25 frames reach only 24 * 0.02 = 0.48 s.
    Frames(25);  // frames 0..24: 0.48 s
    EXPECT_EQ(animator.CurrentState(), "Open");
    runtime.Step();  // 0.5 s
    EXPECT_EQ(animator.CurrentState(), "Idle");
}

// An animator can be given bare parameter names instead of a controller. A name outside that list
// is not added by SetBool: it reads as false and is logged once, however often it is set.
TEST_F(AnimatorTest, ParametersWithoutController) {
    LogCapture log;
    auto& animator = screen->AddComponent<Animator>(std::vector<std::string>{"Play"});
    animator.SetBool("Play", true);
    animator.SetBool("Stop", true);
    animator.SetBool("Stop", true);
    runtime.Step();
    EXPECT_TRUE(animator.GetBool("Play"));
    EXPECT_FALSE(animator.HasParameter("Stop"));
    EXPECT_FALSE(animator.GetBool("Stop"));
    EXPECT_EQ(log.Count("Stop"), 1);
    // A controller declared later keeps the value already set.
    auto c = std::make_shared<AnimatorController>(*ScreenController());
    // Play's initial value is the opposite of what was set above, so a SetController that reset
    // parameters would be noticed.
    c->parameters[0].initial = false;
    animator.SetController(c);
    EXPECT_TRUE(animator.GetBool("Play"));
    EXPECT_TRUE(animator.HasParameter("Stop"));
}

TEST(AnimatorControllerFile, ReadsStatesClipsAndTransitions) {
    // Leaves out optional parts on purpose: Hidden has neither speed nor clip, and the second
    // transition has no "from". The colour keys are listed with time 1 before time 0.
    const auto doc = nlohmann::json::parse(R"({
      "parameters": { "Play": false, "Stop": false },
      "defaultState": "Hidden",
      "states": [
        { "name": "Hidden" },
        { "name": "Show", "speed": 2, "clip": { "length": 1,
            "tracks": [ { "path": "Panel", "property": "position.y",
                          "keys": [ { "time": 0, "value": -5, "ease": "cubicOut" }, { "time": 1, "value": 0 } ] },
                        { "property": "SpriteRenderer.color",
                          "keys": [ { "time": 1, "value": [1, 0.5, 0, 1] }, { "time": 0, "value": [1, 1, 1, 0] } ] },
                        { "property": "SpriteRenderer.sprite", "keys": [ { "time": 0, "value": "a" } ] } ],
            "events": [ { "time": 0.5, "function": "Opened", "string": "x", "float": 2 } ] } }
      ],
      "transitions": [ { "from": "Hidden", "to": "Show", "when": { "Play": true, "Stop": false } },
                       { "to": "Hidden", "when": { "Stop": true }, "exitTime": 0.5 } ]
    })");
    std::string error;
    const auto c = ParseAnimatorController(doc, error);
    ASSERT_TRUE(c) << error;
    ASSERT_EQ(c->states.size(), 2u);
    const AnimatorState& show = c->states[1];
    EXPECT_FLOAT_EQ(show.speed, 2.0f);
    // position.y, then r, g, b and a of the colour, then the sprite: 1 + 4 + 1 = 6. The alpha
    // channel is therefore index 4.
    ASSERT_EQ(show.clip.tracks.size(), 6u);  // the colour became four channels
    EXPECT_EQ(show.clip.tracks[0].floats[0].ease, Easing::Ease::CubicOut);
    EXPECT_EQ(show.clip.tracks[4].property, "SpriteRenderer.color.a");
    // The key at time 0 has alpha 0 and the one listed first has alpha 1, so an unsorted track
    // would give 1 here.
    EXPECT_FLOAT_EQ(show.clip.tracks[4].floats[0].value, 0.0f);  // keys sorted by time
    EXPECT_EQ(show.clip.events[0].function, "Opened");
    EXPECT_FLOAT_EQ(show.clip.events[0].floatParameter, 2.0f);
    ASSERT_EQ(c->transitions.size(), 2u);
    // A missing "from" is read as an empty name, which means any state.
    EXPECT_TRUE(c->transitions[1].from.empty());
    EXPECT_TRUE(c->transitions[1].hasExitTime);
    EXPECT_FALSE(c->transitions[0].hasExitTime);
}

TEST(AnimatorControllerFile, RejectsBrokenDocuments) {
    // Each text is valid JSON with one mistake: not an object, no states, a repeated state name,
    // an unknown target state, an undeclared parameter, a key without a value, an unknown ease, a
    // colour of two numbers, an event without a function, and an unknown default state.
    const char* broken[] = {
        R"([])",
        R"({ "states": [] })",
        R"({ "states": [ { "name": "A" }, { "name": "A" } ] })",
        R"({ "states": [ { "name": "A" } ], "transitions": [ { "from": "A", "to": "B" } ] })",
        R"({ "states": [ { "name": "A" } ], "transitions": [ { "to": "A", "when": { "Play": true } } ] })",
        R"({ "states": [ { "name": "A", "clip": { "tracks": [ { "property": "x", "keys": [ { "time": 0 } ] } ] } } ] })",
        R"({ "states": [ { "name": "A", "clip": { "tracks": [ { "property": "x", "keys": [ { "value": 1, "ease": "wobble" } ] } ] } } ] })",
        R"({ "states": [ { "name": "A", "clip": { "tracks": [ { "property": "a.color", "keys": [ { "value": [1, 2] } ] } ] } } ] })",
        R"({ "states": [ { "name": "A", "clip": { "events": [ { "time": 1 } ] } } ] })",
        R"({ "states": [ { "name": "A" } ], "defaultState": "B" })",
    };
    for (const char* text : broken) {
        // Fresh for each text, so a message left from the one before cannot satisfy the check
        // below.
        std::string error;
        EXPECT_FALSE(ParseAnimatorController(nlohmann::json::parse(text), error)) << text;
        EXPECT_FALSE(error.empty()) << text;
    }
}

TEST(AnimatorControllerFile, AMissingOrBrokenFileLogsItsName) {
    LogCapture log;
    const auto dir = std::filesystem::temp_directory_path() / "gorsefield_animator_test";
    std::filesystem::create_directories(dir);
    // The temporary stream is closed at the end of this statement, so the cut-off text is on disk
    // before it is loaded.
    std::ofstream(dir / "broken.json") << "{ \"states\": ";
    EXPECT_FALSE(LoadAnimatorController(dir / "missing.json"));
    EXPECT_FALSE(LoadAnimatorController(dir / "broken.json"));
    EXPECT_EQ(log.Count("missing.json"), 1);
    EXPECT_EQ(log.Count("broken.json"), 1);
    // Reached even when a check above fails, because those are EXPECTs and do not leave the test.
    std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace Engine
