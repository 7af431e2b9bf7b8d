/*
 * Answers price queries from the table held by the scene's UpgradeManager, and defines the
 * PlayerLoader method that raises an upgrade and charges for it.
 */
#include "game/data/UpgradeManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {

UpgradeManager* UpgradeManager::Instance() {
    return Engine::Instance<UpgradeManager>();
}

int UpgradeManager::GetUpgradeCost(GameUpgrades stat, int level) const {
    return FindUpgradeCost(_upgradeCosts, stat, level);
}

void PlayerLoader::UpgradeStat(GameUpgrades stat) {
    Upgrade* upgrade = GetUpgradeByStat(stat);
    if (!upgrade) return;
    // Without the price table every level would be free: refuse instead.
    const UpgradeManager* prices = UpgradeManager::Instance();
    if (!prices) {
        Engine::Log::Warning("PLAYER LOADER -- UpgradeStat without an UpgradeManager in the scene");
        return;
    }
    // The level is raised first because the price belongs to the level reached: going from 2 to 3
    // charges the level 3 row.
    upgrade->Level += 1;
    AddCoins(-prices->GetUpgradeCost(stat, upgrade->Level));
}

}  // namespace Gorsefield
