#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/audio/SoundName.h"

namespace Gorsefield {

// Plays a click sound through the sound manager every time its button is clicked.
class ButtonSound : public Engine::Component {
public:
    SoundName clickSound = SoundName::SFX_UI_BUTTON_CONFIRM;

    void PlaySound();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::WeakRef<Engine::Button> _button;
};

// Gives a menu button its click sound; the button object needs its Button already.
ButtonSound& AddClickSound(Engine::GameObject& button,
                           SoundName sound = SoundName::SFX_UI_BUTTON_CONFIRM);

}  // namespace Gorsefield
