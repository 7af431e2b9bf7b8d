#pragma once

#include <memory>
#include <string_view>

#include "engine/animation/AnimatorController.h"
#include "engine/math/Vector.h"

namespace Gorsefield {

// Every screen keeps its visuals under a child of this name; the screen's own object stays
// active so its animator and its back key keep running while it is hidden.
inline constexpr const char* kScreenContent = "Content";

// How a screen moves: its content slides in from `offset` (canvas units) while fading in,
// and back out while fading out; hidden, the content is switched off so it takes no taps.
struct ScreenMotion {
    Engine::Vector2 offset{0.0f, -80.0f};
    float showSeconds = 0.3f;
    float hideSeconds = 0.2f;
};

// States "Hidden" (the default), "Show" and "Hide", driven by the "Play" and "Stop" booleans.
std::shared_ptr<const Engine::AnimatorController> ScreenAnimatorController(
    const ScreenMotion& motion);

// The show-and-hide machine every screen and marker uses: states named "Hidden" (the default),
// "Show" and "Hide"; "Play" without "Stop" shows from any state, "Stop" hides a shown one. A
// controller that does not hold together is logged as "<what>: <reason>".
std::shared_ptr<const Engine::AnimatorController> PlayStopController(Engine::AnimatorState hidden,
                                                                     Engine::AnimatorState show,
                                                                     Engine::AnimatorState hide,
                                                                     std::string_view what);

}  // namespace Gorsefield
