#pragma once

#include <string>

#include "engine/core/Object.h"
#include "game/harness/ReportRecorder.h"
#include "game/menus/SettingsMenuController.h"

namespace Gorsefield {

// Writes what the settings screen did into the harness report ("settings"): `changes`, every
// change with the three switches and the language as they stood after it, and `windows`,
// every question or message its two windows showed, so a run shows the clear-data questions
// and the account window the way the player went through them.
class SettingsRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleSettingsChanged(const std::string& change);
    void HandleWindowChanged(const std::string& window, const std::string& term);

    Engine::WeakRef<SettingsMenuController> _screen;
};

}  // namespace Gorsefield
