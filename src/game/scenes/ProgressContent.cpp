/*
 * Creates one scene object and attaches the upgrade, reward, trophy and recorder components to it,
 * filling in the upgrade prices from a file before the other three are added.
 */
#include "game/scenes/ProgressContent.h"

#include "engine/platform/Log.h"
#include "game/data/CSVRecorder.h"
#include "game/data/RewardsManager.h"
#include "game/data/TrophyManager.h"
#include "game/data/UpgradeCost.h"
#include "game/data/UpgradeManager.h"

namespace Gorsefield {

void BuildProgress(Engine::Runtime& runtime) {
    Engine::GameObject& progress = runtime.CreateObject("Progress");
    auto& upgrades = progress.AddComponent<UpgradeManager>();
    std::string error;
    // Start-up has already checked the table, so a failure here means it changed since.
    if (auto costs = LoadUpgradeCosts(UpgradeCostsFile(), error)) {
        upgrades.SetUpgradeCosts(std::move(*costs));
    } else {
        // A failed load is only logged: the manager stays on the object without the file's prices,
        // and the build goes on.
        Engine::Log::Error("UPGRADE MANAGER - " + error);
    }
    progress.AddComponent<RewardsManager>();
    progress.AddComponent<TrophyManager>();
    progress.AddComponent<CSVRecorder>();
}

}  // namespace Gorsefield
