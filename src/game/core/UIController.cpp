/*
 * Shows and hides a menu by setting two opposite animator booleans, and starts it hidden on Awake.
 */
#include "game/core/UIController.h"

#include "engine/core/GameObject.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

void UIController::Awake() {
    Hide();
}

void UIController::Show() {
    SetShown(true);
}

void UIController::Hide() {
    SetShown(false);
}

void UIController::SetShown(bool shown) {
    Engine::Animator* animator = _menuAnimator.Get();
    // With a missing or inactive animator the request is dropped, not stored, so a Show made then
    // has to be repeated later.
    if (!animator || !animator->GetGameObject().ActiveInHierarchy()) return;
    animator->SetBool(TallowmereConstants::PLAY_TRIGGER, shown);
    animator->SetBool(TallowmereConstants::STOP_TRIGGER, !shown);
}

}  // namespace Gorsefield
