#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/harness/Report.h"
#include "game/core/MenuManager.h"
#include "game/harness/ReportRecorder.h"

namespace Gorsefield {

// Writes every menu the menu manager shows into the harness report ("menus": time and menu),
// so a run shows, say, the how-to opening over the main menu at the first launch. Lives on its
// own persistent object and finds the manager whenever a gameplay scene brings a new one.
class MenuRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleMenuShown(MenuTypes menu);

    Engine::WeakRef<MenuManager> _menus;
};

}  // namespace Gorsefield
