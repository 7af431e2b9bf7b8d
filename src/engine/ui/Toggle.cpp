/*
 * Keeps a switch's state and its check graphic in step: each change of state goes through
 * SetIsOnWithoutNotify, which updates the graphic before SetIsOn raises the event.
 */
#include "engine/ui/Toggle.h"

#include "engine/core/GameObject.h"

namespace Engine {

void Toggle::SetIsOn(bool on) {
    // Setting the current value raises no event.
    if (on == isOn_) return;
    SetIsOnWithoutNotify(on);
    OnValueChanged.Invoke(isOn_);
}

void Toggle::SetIsOnWithoutNotify(bool on) {
    isOn_ = on;
    ShowCheck();
}

void Toggle::SetCheckGraphic(Graphic* g) {
    check_ = g;
    ShowCheck();
}

bool Toggle::Click() {
    if (!IsInteractable()) return false;
    SetIsOn(!isOn_);
    return true;
}

void Toggle::ShowCheck() {
    if (Graphic* g = check_.Get()) g->SetEnabled(isOn_);
}

void Toggle::OnCloned(const CloneMap& map) {
    check_ = map.Map(check_.Get());
}

}  // namespace Engine
