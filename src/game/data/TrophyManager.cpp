/*
 * Gathers trophy counts during a run and merges them into the profile when the run reaches
 * Results. AddStat fills a buffer with one entry per statistic, the Swing state empties it, and
 * UpdateStats adds it to the profile, checks for reached tiers and empties it again.
 */
#include "game/data/TrophyManager.h"

#include <algorithm>
#include <climits>

#include "engine/core/Runtime.h"
#include "game/core/GameManager.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {

// Adds in a wider type and clamps, so 2147483647 plus 1 stays 2147483647 instead of overflowing.
int SaturatingAdd(int a, int b) {
    return static_cast<int>(std::clamp<long long>(static_cast<long long>(a) + b, INT_MIN, INT_MAX));
}

TrophyManager* TrophyManager::Instance() {
    return Engine::Instance<TrophyManager>();
}

void TrophyManager::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnStateChanged.Attach(this, &TrophyManager::HandleStateChanged);
        _subscribed = true;
    }
}

void TrophyManager::OnDestroy() {
    if (!_subscribed) return;
    if (GameManager* game = GameManager::Instance())
        game->OnStateChanged.Detach(this, &TrophyManager::HandleStateChanged);
    _subscribed = false;
}

void TrophyManager::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    if (current == GameStates::Swing) {
        _trophyStats.clear();
    } else if (current == GameStates::Results) {
        UpdateStats();
    }
}

void TrophyManager::AddStat(TrophyStat stat, int amount, bool forceSave) {
    const auto it = std::find_if(_trophyStats.begin(), _trophyStats.end(),
                                 [&](const TrophyProgress& t) { return t.Stat == stat; });
    if (it != _trophyStats.end()) {
        it->Progress = SaturatingAdd(it->Progress, amount);
    } else {
        TrophyProgress entry;
        entry.Stat = stat;
        entry.Progress = amount;
        _trophyStats.push_back(entry);
    }
    // Merges the whole buffer, not just this statistic. It is emptied afterwards, so Results does
    // not count the same amounts twice.
    if (forceSave) UpdateStats();
}

void TrophyManager::UpdateStats() {
    PlayerLoader& loader = PlayerLoader::Instance();
    PlayerData* player = PlayerLoader::Player();
    if (player) {
        for (const TrophyProgress& run : _trophyStats) {
            if (TrophyProgress* entry = loader.GetTrophyProgress(run.Stat)) {
                entry->Progress = SaturatingAdd(entry->Progress, run.Progress);
            } else {
                // The first count for a statistic becomes its profile entry.
                player->TrophyStats.push_back(run);
            }
            // Runs after the merge because it looks up the profile entry and tests the total
            // there.
            loader.CheckForUnlock(run);
        }
    }
    // Also emptied when there is no profile, so those counts are dropped rather than carried into
    // a later run.
    _trophyStats.clear();
}

}  // namespace Gorsefield
