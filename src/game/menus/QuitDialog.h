#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "game/menus/InputCover.h"

namespace Gorsefield {

class MenuArt;

// The desktop's way out: "Quit?" over everything else. Yes saves the profile and the
// preferences and ends the game; no (or the back key) closes the question. While it is open
// nothing under it takes taps, keys or gamepad presses.
class QuitDialog : public Engine::Component {
public:
    static QuitDialog* Instance();

    // Scene content: the animator that opens and closes it ("Play"/"Stop") and its buttons.
    void SetParts(Engine::Animator* animator, Engine::Button* yes, Engine::Button* no);

    void Open();
    void Close();
    bool IsOpen() const { return _open; }

    void OnYesClicked();
    void OnNoClicked() { Close(); }

protected:
    void OnDestroy() override;

private:
    void Bind(bool attach);
    void CoverTheRest(bool covered);

    Engine::WeakRef<Engine::Animator> _animator;
    Engine::WeakRef<Engine::Button> _yesButton;
    Engine::WeakRef<Engine::Button> _noButton;
    InputCover _cover;
    bool _open = false;
};

// Builds the dialog under `layer`, hidden; it draws over the screens built before it.
QuitDialog& BuildQuitDialog(MenuArt& art, Engine::GameObject& layer);

}  // namespace Gorsefield
