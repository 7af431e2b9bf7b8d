#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Toggle.h"
#include "game/audio/SoundName.h"

namespace Gorsefield {

// Plays a click sound through the sound manager when its toggle turns on (not when it turns
// off).
class ToggleSound : public Engine::Component {
public:
    SoundName clickSound = SoundName::SFX_UI_BUTTON_CONFIRM;

    void PlaySound();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HandleValueChanged(bool isOn);

    Engine::WeakRef<Engine::Toggle> _toggle;
};

}  // namespace Gorsefield
