/*
 * Turns replay recording on and off from a button and keeps the choice in PlayerPrefs. The stored
 * value is the only state: IsOn reads it each time, Toggle flips it and tells the manager, and
 * Refresh brings the button and picture into line.
 */
#include "game/menus/ReplayRecordingSwitch.h"

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/TallowmereConstants.h"
#include "game/services/EveryplayManager.h"

namespace Gorsefield {

namespace {

constexpr const char* kKey = Tallowmere::TallowmereConstants::EVERYPLAY_ENABLED_ANDROID;

}  // namespace

// Detaches from the old button first, so a second call can't leave two buttons toggling the
// switch.
void ReplayRecordingSwitch::SetParts(Engine::Button* button, Engine::Graphic* picture) {
    if (_bound)
        if (Engine::Button* old = _button.Get())
            old->OnClick.Detach(this, &ReplayRecordingSwitch::Toggle);
    _bound = false;
    _button = button;
    _picture = picture;
    if (button) {
        button->OnClick.Attach(this, &ReplayRecordingSwitch::Toggle);
        _bound = true;
    }
}

void ReplayRecordingSwitch::Start() {
    Refresh();
}

void ReplayRecordingSwitch::OnEnable() {
    Refresh();
}

void ReplayRecordingSwitch::OnDestroy() {
    if (_bound)
        if (Engine::Button* button = _button.Get())
            button->OnClick.Detach(this, &ReplayRecordingSwitch::Toggle);
    _bound = false;
}

bool ReplayRecordingSwitch::IsOn() const {
    // A player who has never touched the switch counts as on.
    return Engine::PlayerPrefs::GetInt(kKey, 1) != 0;
}

void ReplayRecordingSwitch::Toggle() {
    Engine::PlayerPrefs::SetInt(kKey, IsOn() ? 0 : 1);
    // Comes after the new value is stored, so whatever the manager does in reply can read it.
    if (EveryplayManager* replays = EveryplayManager::Instance()) replays->SendEveryplayEvent();
    Refresh();
}

void ReplayRecordingSwitch::Refresh() {
    EveryplayManager* replays = EveryplayManager::Instance();
    // Checked from left to right, so a missing manager or service hides the button instead of
    // being called.
    const bool offered = replays && replays->Service() && replays->Service()->IsSupported();
    if (Engine::Button* button = _button.Get()) button->GetGameObject().SetActive(offered);
    if (Engine::Graphic* picture = _picture.Get())
        picture->SetColor(picture->GetColor().WithAlpha(IsOn() ? 1.0f : 0.35f));
}

}  // namespace Gorsefield
