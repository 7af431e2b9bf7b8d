/*
 * Turns a screen's motion settings into an animator with the states Hidden, Show and Hide.
 * ScreenAnimatorController makes the three clips and passes them to PlayStopController, which adds
 * the triggers and transitions and can do the same for other clips.
 */
#include "game/menus/ScreenAnimation.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

using Engine::AnimationTrack;
using Engine::Easing::Ease;
using Tallowmere::TallowmereConstants;

namespace {

// Every track moves the screen's content, never the object holding the animator.
AnimationTrack Track(const char* property, std::vector<Engine::FloatKey> keys) {
    return Engine::FloatTrack(property, std::move(keys), kScreenContent);
}

}  // namespace

std::shared_ptr<const Engine::AnimatorController> ScreenAnimatorController(const ScreenMotion& m) {
    // Zero or negative times become 0.01 s, so the keys within each clip keep distinct, rising
    // times.
    const float in = m.showSeconds > 0.0f ? m.showSeconds : 0.01f;
    const float out = m.hideSeconds > 0.0f ? m.hideSeconds : 0.01f;
    // The content goes off a hair before the clip ends, so a finished hide holds "off".
    const float off = out * 0.98f;

    // With in at 0.35 the fade is finished at 0.245 while the slide runs on to 0.35. With out at
    // 0.2 the alpha reaches zero at 0.196, before the slide ends.
    return PlayStopController(
        Engine::MakeState(
            "Hidden", 0.0f,
            {Track("active", {{0.0f, 0.0f}}), Track("CanvasGroup.alpha", {{0.0f, 0.0f}})}),
        Engine::MakeState(
            "Show", in,
            {Track("active", {{0.0f, 1.0f}}),
             Track("CanvasGroup.alpha", {{0.0f, 0.0f, Ease::CubicOut}, {in * 0.7f, 1.0f}}),
             Track("position.x", {{0.0f, m.offset.x, Ease::CubicOut}, {in, 0.0f}}),
             Track("position.y", {{0.0f, m.offset.y, Ease::CubicOut}, {in, 0.0f}})}),
        Engine::MakeState("Hide", out,
                          {Track("active", {{0.0f, 1.0f}, {off, 1.0f}, {out, 0.0f}}),
                           Track("CanvasGroup.alpha", {{0.0f, 1.0f, Ease::CubicIn}, {off, 0.0f}}),
                           Track("position.x", {{0.0f, 0.0f, Ease::CubicIn}, {out, m.offset.x}}),
                           Track("position.y", {{0.0f, 0.0f, Ease::CubicIn}, {out, m.offset.y}})}),
        "MENUS - screen animation");
}

// The states must be named "Hidden", "Show" and "Hide", because the default state and the
// transitions refer to them by those names.
std::shared_ptr<const Engine::AnimatorController> PlayStopController(Engine::AnimatorState hidden,
                                                                     Engine::AnimatorState show,
                                                                     Engine::AnimatorState hide,
                                                                     std::string_view what) {
    auto c = std::make_shared<Engine::AnimatorController>();
    c->parameters = {{TallowmereConstants::PLAY_TRIGGER, false},
                     {TallowmereConstants::STOP_TRIGGER, false}};
    c->states = {std::move(hidden), std::move(show), std::move(hide)};
    c->defaultState = "Hidden";
    // Play is held back while Stop is set. Hide is entered from Show alone, so Stop on a hidden
    // screen does not play the hide clip.
    c->transitions = {
        {"",
         "Show",
         {{TallowmereConstants::PLAY_TRIGGER, true}, {TallowmereConstants::STOP_TRIGGER, false}}},
        {"Show", "Hide", {{TallowmereConstants::STOP_TRIGGER, true}}},
    };
    std::string error;
    // A failed check is only logged, with `what` to tell which controller it was; the caller still
    // gets the controller.
    if (!c->Validate(error)) Engine::Log::Error(std::string(what) + ": " + error);
    return c;
}

}  // namespace Gorsefield
