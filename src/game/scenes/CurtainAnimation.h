#pragma once

#include <memory>
#include <nlohmann/json_fwd.hpp>

#include "engine/animation/AnimatorController.h"

namespace Gorsefield {

// The curtain's two looks, children of the object holding its animator.
inline constexpr const char* kLoadingScreen = "LoadingScreen";
inline constexpr const char* kResetScreen = "ResetScreen";
// Under each look: the spinner and its text; under the reset look, the sheet that drops.
inline constexpr const char* kCurtainBusy = "Busy";
inline constexpr const char* kResetDrop = "Drop";

// How the curtains move. Seconds; distances in canvas units.
struct CurtainMotion {
    float loadingShowSeconds = 0.35f;  // the spinner and its text rise in over the sky
    float loadingHideSeconds = 0.5f;   // the sky falls away below the screen
    float busyRise = 60.0f;            // how far the spinner rises as it fades in
    // The drop has to land before the game swaps state, 0.2 s after the curtain was asked for.
    float resetDropSeconds = 0.15f;
    float resetLiftSeconds = 0.35f;
    float spinnerDegreesPerSecond = -300.0f;  // negative turns clockwise
};

// The motion from the curtain tuning file; missing values keep the defaults above.
CurtainMotion ReadCurtainMotion(const nlohmann::json& tuning);

// States "Hidden" (the default), "LoadingShow", "LoadingHide", "ResetShow" and "ResetHide"
// on the "Loading" and "Reset" booleans. Loading wins when both are set.
std::shared_ptr<const Engine::AnimatorController> CurtainController(const CurtainMotion& motion);

}  // namespace Gorsefield
