/*
 * Shows the stored analytics consent as one of two sprites and flips it on a click. The answer is
 * not cached here: IsOn reads it afresh for the picture, the toggle and the event.
 */
#include "game/menus/StatisticsSwitch.h"

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/services/AnalyticsManager.h"

namespace Gorsefield {

void StatisticsSwitch::SetParts(const SoundSwitchParts& parts) {
    const bool attached = _attached;
    // Detaches while _parts still names the old button; swapping first would leave that button
    // calling Toggle.
    OnDisable();
    _parts = parts;
    if (attached) OnEnable();
}

bool StatisticsSwitch::IsOn() const {
    return AnalyticsManager::StoredConsent() == AnalyticsConsent::Granted;
}

void StatisticsSwitch::Toggle() {
    AnalyticsManager* analytics = AnalyticsManager::Instance();
    if (!analytics) return;
    analytics->SetConsent(!IsOn());
    ShowPicture();
    OnChanged.Invoke(IsOn());
}

void StatisticsSwitch::ShowPicture() {
    if (Engine::Image* image = _parts.image.Get())
        image->SetSprite(IsOn() ? _parts.enabled : _parts.disabled);
}

void StatisticsSwitch::OnEnable() {
    // The first-launch question may have been answered since the screen last showed.
    ShowPicture();
    // A second enable without a disable between would otherwise attach Toggle twice, and one click
    // would flip the answer back.
    if (_attached) return;
    if (Engine::Button* button = _parts.button.Get()) {
        button->OnClick.Attach(this, &StatisticsSwitch::Toggle);
        _attached = true;
    }
}

void StatisticsSwitch::OnDisable() {
    if (!_attached) return;
    if (Engine::Button* button = _parts.button.Get())
        button->OnClick.Detach(this, &StatisticsSwitch::Toggle);
    _attached = false;
}

}  // namespace Gorsefield
