#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Button.h"
#include "game/core/MenuController.h"

namespace Gorsefield {

// A menu with a way back: its back button, or the back key (Escape or a gamepad's B), hides it and raises
// OnBack. Every sub-menu listens for the back key, shown or hidden; a hidden one only hides
// again and raises an OnBack that nobody listens to.
class SubMenuController : public MenuController {
public:
    // Scene content.
    void SetBackButton(Engine::Button* button);
    Engine::Button* BackButton() const { return _backButton.Get(); }

    // The player asked to leave this menu.
    Engine::Event<> OnBack;

    virtual void OnBackClicked();

protected:
    void Awake() override;
    void OnDestroy() override;
    // Subclasses that override this call it, so the back key keeps working.
    void Update() override;

    Engine::WeakRef<Engine::Button> _backButton;

private:
    void Bind(Engine::Button* button);
    void Unbind();

    Engine::WeakRef<Engine::Button> _boundButton;
    bool _awake = false;
};

}  // namespace Gorsefield
