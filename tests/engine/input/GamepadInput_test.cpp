/*
 * Checks how gamepad state becomes key events, first in GamepadKeys alone with hand-made Pad
 * values, then in GamepadInput inside a Runtime with a virtual SDL controller. GamepadKeys
 * remembers what was held at the last Update and returns only what changed, so the calls in a test
 * build on each other and their order matters.
 */
#include "engine/input/GamepadInput.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"

namespace Engine {
namespace {

// Shortens events to +key for a press and -key for any other kind, so that a whole Update can be
// compared as a list of strings.
std::vector<std::string> Describe(const std::vector<InputEvent>& events) {
    std::vector<std::string> out;
    for (const InputEvent& e : events)
        out.push_back((e.kind == InputEvent::Kind::KeyDown ? "+" : "-") + e.key);
    return out;
}

using Strings = std::vector<std::string>;

TEST(GamepadKeys, ButtonsBecomePadKeys) {
    EXPECT_EQ(GamepadKeys::ButtonKey(SDL_CONTROLLER_BUTTON_A), "Pad:a");
    EXPECT_EQ(GamepadKeys::ButtonKey(SDL_CONTROLLER_BUTTON_B), "Pad:b");
    EXPECT_EQ(GamepadKeys::ButtonKey(SDL_CONTROLLER_BUTTON_DPAD_UP), "Pad:dpup");
    EXPECT_EQ(GamepadKeys::ButtonKey(SDL_CONTROLLER_BUTTON_START), "Pad:start");

    GamepadKeys keys;
    GamepadKeys::Pad pad;
    pad.buttons[SDL_CONTROLLER_BUTTON_A] = true;
    EXPECT_EQ(Describe(keys.Update({pad})), Strings{"+Pad:a"});
    EXPECT_TRUE(Describe(keys.Update({pad})).empty());  // held: no repeat
    pad.buttons[SDL_CONTROLLER_BUTTON_A] = false;
    pad.buttons[SDL_CONTROLLER_BUTTON_B] = true;
    EXPECT_EQ(Describe(keys.Update({pad})), (Strings{"-Pad:a", "+Pad:b"}));
    // With no pads in the list nothing is held, so the button that was still down gets its
    // release.
    EXPECT_EQ(Describe(keys.Update({})), Strings{"-Pad:b"});  // unplugged while held
}

TEST(GamepadKeys, StickAndTriggersPressWithHysteresis) {
    GamepadKeys keys;
    GamepadKeys::Pad pad;
    struct Step {
        float leftY, rightTrigger;
        Strings events;
    };
    // Pressing needs more than releasing. The stick at -0.5 does not press, -0.7 does, back at
    // -0.5 it stays pressed, and -0.3 lets go. The trigger presses at 0.9, holds at 0.5 and
    // releases at 0.2. Negative leftY is up.
    const Step steps[] = {
        {-0.5f, 0.0f, {}},                     // not far enough
        {-0.7f, 0.0f, {"+Pad:dpup"}},          // past the press threshold
        {-0.5f, 0.9f, {"+Pad:righttrigger"}},  // still up: between the thresholds
        {-0.3f, 0.5f, {"-Pad:dpup"}},
        {0.8f, 0.2f, {"-Pad:righttrigger", "+Pad:dpdown"}},
    };
    for (const Step& s : steps) {
        pad.leftY = s.leftY;
        pad.rightTrigger = s.rightTrigger;
        EXPECT_EQ(Describe(keys.Update({pad})), s.events) << s.leftY << " " << s.rightTrigger;
    }
}

TEST(GamepadKeys, SeveralPadsActAsOne) {
    GamepadKeys keys;
    GamepadKeys::Pad one, two;
    one.id = 1;
    two.id = 2;
    one.buttons[SDL_CONTROLLER_BUTTON_A] = true;
    EXPECT_EQ(Describe(keys.Update({one, two})), Strings{"+Pad:a"});
    // The button passes from one pad to the other between two Updates. Some pad holds it each
    // time, so there is neither a release nor a new press.
    two.buttons[SDL_CONTROLLER_BUTTON_A] = true;
    one.buttons[SDL_CONTROLLER_BUTTON_A] = false;
    EXPECT_TRUE(Describe(keys.Update({one, two})).empty());
    EXPECT_TRUE(keys.Held("Pad:a"));
    EXPECT_EQ(Describe(keys.Update({one})), Strings{"-Pad:a"});  // pad two unplugged
}

TEST(GamepadInput, HeadlessRuntimesLeaveDevicesAlone) {
    Runtime runtime;
    auto& pads = runtime.GetSubsystem<GamepadInput>();
    EXPECT_FALSE(pads.UsesDevices());
    runtime.Step();
    EXPECT_EQ(pads.ConnectedCount(), 0);
}

// A virtual controller stands in for a real one: plugged in, pressed, unplugged.
TEST(GamepadInput, HotPlugAndButtonsReachTheKeys) {
    Runtime runtime;
    // Passing true asks for SDL devices, which the subsystem in the test above leaves alone.
    auto owned = std::make_unique<GamepadInput>(runtime, true);
    // Taken before the move, after which owned is empty and the runtime holds the object.
    GamepadInput& pads = *owned;
    runtime.AddSubsystem(std::move(owned));
    if (!pads.UsesDevices()) GTEST_SKIP() << "SDL game controllers are unavailable here";

    SDL_VirtualJoystickDesc desc{};
    desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // The full SDL ranges, so that the controller constants are valid axis and button numbers on
    // this stick.
    desc.naxes = SDL_CONTROLLER_AXIS_MAX;
    desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    desc.name = "Test Pad";
    const int index = SDL_JoystickAttachVirtualEx(&desc);
    ASSERT_GE(index, 0) << SDL_GetError();
    // The new controller is only noticed during a Step.
    runtime.Step();
    ASSERT_EQ(pads.ConnectedCount(), 1);
    EXPECT_EQ(pads.ConnectedNames(), Strings{"Test Pad"});

    // Setting a virtual button needs an open joystick, so the test opens its own handle and closes
    // it before detaching.
    SDL_Joystick* stick = SDL_JoystickOpen(index);
    ASSERT_NE(stick, nullptr);
    SDL_JoystickSetVirtualButton(stick, SDL_CONTROLLER_BUTTON_A, 1);
    runtime.Step();
    EXPECT_TRUE(runtime.GetInput().GetKeyDown("Pad:a"));
    // GetKeyDown holds only in the frame of the press, while GetKey stays true as long as the
    // button is down.
    runtime.Step();
    EXPECT_FALSE(runtime.GetInput().GetKeyDown("Pad:a"));
    EXPECT_TRUE(runtime.GetInput().GetKey("Pad:a"));
    SDL_JoystickClose(stick);

    // Unplugged with the button still pressed: the key must be released, or it would stay held
    // with no pad left to let it go.
    SDL_JoystickDetachVirtual(index);
    runtime.Step();
    EXPECT_EQ(pads.ConnectedCount(), 0);
    EXPECT_TRUE(runtime.GetInput().GetKeyUp("Pad:a"));
}

}  // namespace
}  // namespace Engine
