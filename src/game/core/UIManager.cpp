/*
 * Switches the gameplay HUDs as the game state changes. Start fills the empty slots from the scene
 * and then subscribes to the game manager; from there each state change goes through ShowHud or
 * HideCurrent, which share _currentMenu.
 */
#include "game/core/UIManager.h"

#include "engine/core/Runtime.h"

namespace Gorsefield {

UIManager* UIManager::Instance() {
    return Engine::Instance<UIManager>();
}

Engine::WeakRef<UIController>& UIManager::Slot(UITypes type) {
    switch (type) {
        case UITypes::GameplayBall:
            return _gameplayBallMenuController;
        case UITypes::GameplayPutt:
            return _gameplayPuttMenuController;
        case UITypes::GameplaySwing:
            break;
    }
    // Reached by GameplaySwing and by any value outside the enum, so every path returns a
    // reference.
    return _gameplaySwingMenuController;
}

void UIManager::SetHud(UIController* hud) {
    if (hud) Slot(hud->Type) = hud;
}

UIController* UIManager::Hud(UITypes type) const {
    return const_cast<UIManager*>(this)->Slot(type).Get();
}

void UIManager::Start() {
    for (UIController* hud :
         GetGameObject().GetRuntime().FindObjectsOfType<UIController>(/*includeInactive=*/true)) {
        // A HUD given through SetHud keeps its slot; of two in the scene with the same Type, the
        // first one found wins.
        if (!Slot(hud->Type)) Slot(hud->Type) = hud;
    }
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &UIManager::HandleStateChanged);
}

void UIManager::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &UIManager::HandleStateChanged);
}

void UIManager::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    switch (current) {
        case GameStates::Swing:
            ShowHud(UITypes::GameplaySwing);
            break;
        case GameStates::Putt:
            ShowHud(UITypes::GameplayPutt);
            break;
        default:
            HideCurrent();
            break;
    }
}

void UIManager::ShowHud(UITypes type) {
    HideCurrent();
    _currentMenu = Slot(type);
    if (UIController* hud = _currentMenu.Get()) hud->Show();
}

void UIManager::HideCurrent() {
    // _currentMenu is not cleared, so CurrentHud still returns the hidden HUD.
    if (UIController* hud = _currentMenu.Get()) hud->Hide();
}

}  // namespace Gorsefield
