#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/harness/Report.h"
#include "game/core/LoadingManager.h"
#include "game/harness/ReportRecorder.h"
#include "game/menus/ResultsCoins.h"
#include "game/menus/ResultsMenuController.h"

namespace Gorsefield {

// Writes every results screen into the harness report ("results": the coins credited, the
// balance, the coins in the profile as saved on the device, the screen's hit count and the
// caption over the distance as shown), and
// every curtain going up or down ("curtains"), so a round trip shows what it paid and how long
// each reset took.
class ResultsRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleCoinsCredited(const ResultsCoins& coins);
    void HandleCurtain(const char* curtain, bool shown);

    Engine::WeakRef<ResultsMenuController> _results;
    Engine::WeakRef<LoadingManager> _loading;
};

}  // namespace Gorsefield
