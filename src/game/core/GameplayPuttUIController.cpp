/*
 * Turns a click on the button into the Swing state through the game manager. The base Awake runs
 * before the listener is attached, OnDestroy detaches it, and both skip a button that is not
 * there.
 */
#include "game/core/GameplayPuttUIController.h"

#include "game/core/GameManager.h"

namespace Gorsefield {

void GameplayPuttUIController::Awake() {
    UIController::Awake();
    if (Engine::Button* button = _puttButton.Get())
        button->OnClick.Attach(this, &GameplayPuttUIController::OnClick);
}

void GameplayPuttUIController::OnDestroy() {
    if (Engine::Button* button = _puttButton.Get())
        button->OnClick.Detach(this, &GameplayPuttUIController::OnClick);
}

void GameplayPuttUIController::OnClick() {
    if (GameManager* game = GameManager::Instance())
        game->SetGameState(GameManager::GameStates::Swing);
}

}  // namespace Gorsefield
