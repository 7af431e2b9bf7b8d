#pragma once

#include "engine/ui/Button.h"
#include "game/core/UIController.h"

namespace Gorsefield {

// The putt HUD: one button that starts a swing. The round never enters the putt state, so
// it is never shown in play.
class GameplayPuttUIController : public UIController {
public:
    GameplayPuttUIController() { Type = UITypes::GameplayPutt; }

    // Scene content.
    void SetPuttButton(Engine::Button* button) { _puttButton = button; }

    void OnClick();

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::WeakRef<Engine::Button> _puttButton;
};

}  // namespace Gorsefield
