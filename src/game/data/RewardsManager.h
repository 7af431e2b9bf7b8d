#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/RewardTypes.h"

namespace Gorsefield {

// The bonus for the coming run that sharing a replay picks: every flag a rainbow flag, the
// mascot at every spawn check, or double coins. It lasts `_maxRunsWithReward` completed runs
// and survives a restart through the preferences store.
class RewardsManager : public Engine::Component {
public:
    using RewardTypes = Gorsefield::RewardTypes;
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    static RewardsManager* Instance();

    RewardTypes ActiveReward() const { return _activeReward; }
    bool IsRewardActive() const { return _isRewardActive; }
    int RunsWithActiveReward() const { return _runsWithActiveReward; }

    // Picks rainbow, mascot or coins with equal chance (never none), stores it, and raises
    // OnRewardSet(active, previous).
    RewardTypes SetRandomReward();
    // Clears the bonus and its preference keys; raises nothing.
    void Reset();
    // Takes back a bonus stored by an earlier run of the app; the run count starts at 0.
    void RestoreStoredReward();
    void HandleStateChanged(GameStates current, GameStates previous);

    void SetMaxRunsWithReward(int runs) { _maxRunsWithReward = runs; }

    Engine::Event<RewardTypes, RewardTypes> OnRewardSet;

protected:
    void Start() override;
    void OnDestroy() override;

private:
    RewardTypes _activeReward = RewardTypes::none;
    RewardTypes _previousReward = RewardTypes::none;
    bool _isRewardActive = false;
    int _maxRunsWithReward = 1;
    int _runsWithActiveReward = 0;
    bool _subscribed = false;
};

}  // namespace Gorsefield
