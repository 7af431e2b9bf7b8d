#pragma once

#include <array>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/core/UIController.h"
#include "game/core/UITypes.h"

namespace Gorsefield {

// The HUD layer: shows the HUD that belongs to the game state (the swing HUD in Swing, the
// putt HUD in Putt) and hides it on every other change.
class UIManager : public Engine::Component {
public:
    using GameStates = GameManager::GameStates;

    static UIManager* Instance();

    // Scene content, by the HUD's Type. A HUD left unset is looked up in the scene when the
    // manager starts, so HUDs built by other parts of the scene join without wiring.
    void SetHud(UIController* hud);
    UIController* Hud(UITypes type) const;
    UIController* CurrentHud() const { return _currentMenu.Get(); }

    void HandleStateChanged(GameStates current, GameStates previous);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::WeakRef<UIController>& Slot(UITypes type);
    void ShowHud(UITypes type);
    void HideCurrent();

    Engine::WeakRef<UIController> _gameplaySwingMenuController;
    Engine::WeakRef<UIController> _gameplayBallMenuController;
    Engine::WeakRef<UIController> _gameplayPuttMenuController;
    Engine::WeakRef<UIController> _currentMenu;
    Engine::WeakRef<GameManager> _gameManager;
};

}  // namespace Gorsefield
