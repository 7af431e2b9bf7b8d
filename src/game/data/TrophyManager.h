#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/TrophyProgress.h"

namespace Gorsefield {

// Collects the statistics of the current run and merges them into the profile when the run
// reaches Results; a run abandoned earlier adds nothing (the next Swing drops it).
class TrophyManager : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    static TrophyManager* Instance();

    // Adds to the run's amount for `stat`; forceSave merges the run into the profile at once.
    void AddStat(TrophyStat stat, int amount, bool forceSave = false);
    // Merges the run's amounts into the profile (in memory) and advances tiers.
    void UpdateStats();
    void HandleStateChanged(GameStates current, GameStates previous);

    const std::vector<TrophyProgress>& RunStats() const { return _trophyStats; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    std::vector<TrophyProgress> _trophyStats;
    bool _subscribed = false;
};

// a + b kept inside int, so a long career cannot wrap a total.
int SaturatingAdd(int a, int b);

}  // namespace Gorsefield
