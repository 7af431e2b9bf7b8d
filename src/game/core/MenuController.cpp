/*
 * Opens and closes a screen by setting two opposite animator booleans together with the button
 * lock. While the animator is missing or its object inactive, both calls do nothing and leave the
 * lock as it was, so lock and animation stay in step.
 */
#include "game/core/MenuController.h"

#include "engine/core/GameObject.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

void MenuController::Awake() {
    Hide();
}

bool MenuController::AnimatorActive() const {
    const Engine::Animator* animator = _menuAnimator.Get();
    return animator && animator->GetGameObject().ActiveInHierarchy();
}

void MenuController::Show() {
    if (!AnimatorActive()) return;
    _buttonLock = false;
    _menuAnimator->SetBool(TallowmereConstants::PLAY_TRIGGER, true);
    _menuAnimator->SetBool(TallowmereConstants::STOP_TRIGGER, false);
}

void MenuController::Hide() {
    if (!AnimatorActive()) return;
    _buttonLock = true;
    _menuAnimator->SetBool(TallowmereConstants::PLAY_TRIGGER, false);
    _menuAnimator->SetBool(TallowmereConstants::STOP_TRIGGER, true);
}

}  // namespace Gorsefield
