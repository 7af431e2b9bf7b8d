/*
 * Ties a click sound to the toggle on the same object. The listener is attached in Start and
 * detached in OnDestroy, and both skip that step when there is no toggle.
 */
#include "game/audio/ToggleSound.h"

#include "game/audio/SoundManager.h"

namespace Gorsefield {

void ToggleSound::PlaySound() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(clickSound);
}

void ToggleSound::Start() {
    _toggle = GetComponent<Engine::Toggle>();
    if (Engine::Toggle* toggle = _toggle.Get())
        toggle->OnValueChanged.Attach(this, &ToggleSound::HandleValueChanged);
}

void ToggleSound::OnDestroy() {
    if (Engine::Toggle* toggle = _toggle.Get())
        toggle->OnValueChanged.Detach(this, &ToggleSound::HandleValueChanged);
}

void ToggleSound::HandleValueChanged(bool isOn) {
    if (isOn) PlaySound();
}

}  // namespace Gorsefield
