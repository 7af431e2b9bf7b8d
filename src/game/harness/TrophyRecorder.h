#pragma once

#include "engine/core/Object.h"
#include "game/core/MenuManager.h"
#include "game/harness/ReportRecorder.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/TrophyMenuController.h"

namespace Gorsefield {

// Writes the trophies screen into the harness report ("trophies"): every opening with its
// rows in display order, every paid claim with the balance and the coins saved on the device,
// and the main menu's trophy alert each time the main menu is shown.
class TrophyRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleShown();
    void HandleClaimed(const TrophyData& trophy, const TrophyTier& tier);
    void HandleMenuShown(MenuTypes menu);

    Engine::WeakRef<TrophyMenuController> _screen;
    Engine::WeakRef<MenuManager> _menus;
};

}  // namespace Gorsefield
