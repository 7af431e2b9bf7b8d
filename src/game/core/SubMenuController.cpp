/*
 * Sends the back button's click and the back key through OnBackClicked, which hides the menu and
 * then raises OnBack. The button may be set before or after Awake: Awake binds whatever is stored,
 * and later changes rebind at once. Binding detaches the earlier button first.
 */
#include "game/core/SubMenuController.h"

#include "game/core/BackKeys.h"

namespace Gorsefield {

void SubMenuController::SetBackButton(Engine::Button* button) {
    _backButton = button;
    if (_awake) Bind(button);
}

void SubMenuController::Awake() {
    MenuController::Awake();
    _awake = true;
    Bind(_backButton.Get());
}

void SubMenuController::OnDestroy() {
    Unbind();
}

void SubMenuController::Update() {
    if (BackKeyDown()) OnBackClicked();
}

void SubMenuController::OnBackClicked() {
    Hide();
    OnBack.Invoke();
}

// One binding at a time, so wiring a button again never doubles the click.
void SubMenuController::Bind(Engine::Button* button) {
    Unbind();
    if (!button) return;
    button->OnClick.Attach(this, &SubMenuController::OnBackClicked);
    _boundButton = button;
}

void SubMenuController::Unbind() {
    if (Engine::Button* bound = _boundButton.Get())
        bound->OnClick.Detach(this, &SubMenuController::OnBackClicked);
    _boundButton.Reset();
}

}  // namespace Gorsefield
