/*
 * Ties a click sound to a button. Start attaches PlaySound to the click event and OnDestroy
 * detaches it, so the event keeps no handler to a destroyed component; without a button or a sound
 * manager, nothing plays.
 */
#include "game/audio/ButtonSound.h"

#include "game/audio/SoundManager.h"

namespace Gorsefield {

void ButtonSound::PlaySound() {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(clickSound);
}

void ButtonSound::Start() {
    _button = GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get())
        button->OnClick.Attach(this, &ButtonSound::PlaySound);
}

void ButtonSound::OnDestroy() {
    if (Engine::Button* button = _button.Get())
        button->OnClick.Detach(this, &ButtonSound::PlaySound);
}

ButtonSound& AddClickSound(Engine::GameObject& button, SoundName sound) {
    auto& click = button.AddComponent<ButtonSound>();
    click.clickSound = sound;
    return click;
}

}  // namespace Gorsefield
