#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "game/core/TallowmereConstants.h"
#include "game/menus/InputCover.h"

namespace Gorsefield {

class MenuArt;

// The first-launch question about sharing usage statistics. It opens over the menu the first
// time the game reaches it, only when an analytics service is set up and the player has not
// answered yet; the answer goes to the analytics manager (the settings can change it later).
// While it is open nothing under it takes input.
class ConsentDialog : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    void SetParts(Engine::Animator* animator, Engine::Button* yes, Engine::Button* no);

    // Opens when the question is due; true when it did.
    bool OpenIfDue();
    bool IsOpen() const { return _open; }
    void OnYesClicked() { Answer(true); }
    void OnNoClicked() { Answer(false); }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HandleStateChanged(GameStates current, GameStates previous);
    void Answer(bool agreed);
    void Bind(bool attach);
    Engine::Routine OpenSoon();

    Engine::WeakRef<Engine::Animator> _animator;
    Engine::WeakRef<Engine::Button> _yesButton;
    Engine::WeakRef<Engine::Button> _noButton;
    InputCover _cover;
    bool _open = false;
    bool _asked = false;
    bool _attached = false;
};

// Builds the question under `layer`, hidden.
ConsentDialog& BuildConsentDialog(MenuArt& art, Engine::GameObject& layer);

}  // namespace Gorsefield
