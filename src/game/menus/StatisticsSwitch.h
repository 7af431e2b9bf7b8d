#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/menus/SettingsMenuParts.h"

namespace Gorsefield {

// The settings screen's usage-statistics switch: the player's answer to the first-launch
// question, changed at any time. On only once the player agreed.
class StatisticsSwitch : public Engine::Component {
public:
    void SetParts(const SoundSwitchParts& parts);
    void Toggle();
    bool IsOn() const;

    // The stored answer after each change.
    Engine::Event<bool> OnChanged;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowPicture();

    SoundSwitchParts _parts;
    bool _attached = false;
};

}  // namespace Gorsefield
