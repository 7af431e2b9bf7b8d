#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/MenuTypes.h"

namespace Gorsefield {

// Base of every menu screen. A screen opens and closes through its animator's "Play" and
// "Stop" booleans, never by switching its object off, and only while the animator's object is
// active. While hidden its buttons are locked.
class MenuController : public Engine::Component {
public:
    // Scene content: which menu this is, and the animator that opens and closes it.
    MenuTypes MenuType = MenuTypes::MainMenu;
    void SetMenuAnimator(Engine::Animator* animator) { _menuAnimator = animator; }
    Engine::Animator* MenuAnimator() const { return _menuAnimator.Get(); }

    virtual void Show();
    virtual void Hide();

    // True while the menu is hidden or closing: its buttons do nothing.
    bool ButtonLock() const { return _buttonLock; }

protected:
    // A new screen starts hidden.
    void Awake() override;

    Engine::WeakRef<Engine::Animator> _menuAnimator;
    bool _buttonLock = false;

private:
    bool AnimatorActive() const;
};

}  // namespace Gorsefield
