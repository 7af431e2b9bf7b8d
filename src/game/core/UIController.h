#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/core/UITypes.h"

namespace Gorsefield {

// Base of the gameplay HUDs: opened and closed through the animator's "Play" and "Stop"
// booleans like a menu (only while the animator's object is active), without a button lock.
// A subclass that overrides Awake calls this one's, so the HUD starts hidden.
class UIController : public Engine::Component {
public:
    // Scene content: which HUD this is, and the animator that opens and closes it.
    UITypes Type = UITypes::GameplaySwing;
    void SetMenuAnimator(Engine::Animator* animator) { _menuAnimator = animator; }
    Engine::Animator* MenuAnimator() const { return _menuAnimator.Get(); }

    virtual void Show();
    virtual void Hide();

protected:
    void Awake() override;

    Engine::WeakRef<Engine::Animator> _menuAnimator;

private:
    void SetShown(bool shown);
};

}  // namespace Gorsefield
