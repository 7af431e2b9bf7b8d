/*
 * Holds at most one active bonus and ends it after a set number of completed runs. A preference
 * key named after the bonus marks it as stored; its presence counts, not its value. Start restores
 * such a bonus and listens to the game state: Results counts a run, and a later Menu or Reset
 * state clears a bonus that is used up.
 */
#include "game/data/RewardsManager.h"

#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/GameManager.h"

namespace Gorsefield {

namespace {

std::string KeyOf(RewardTypes type) {
    return std::string(Xml::EnumName(type));
}

}  // namespace

RewardsManager* RewardsManager::Instance() {
    return Engine::Instance<RewardsManager>();
}

void RewardsManager::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnStateChanged.Attach(this, &RewardsManager::HandleStateChanged);
        // Remembered so that OnDestroy detaches only a handler that was attached.
        _subscribed = true;
    }
    RestoreStoredReward();
}

void RewardsManager::OnDestroy() {
    if (!_subscribed) return;
    if (GameManager* game = GameManager::Instance())
        game->OnStateChanged.Detach(this, &RewardsManager::HandleStateChanged);
    _subscribed = false;
}

// Takes the first key found. SetRandomReward deletes the old keys before it writes one, so it
// leaves a single key behind.
void RewardsManager::RestoreStoredReward() {
    for (std::size_t i = 0; i < Xml::EnumCount<RewardTypes>(); ++i) {
        const auto type = static_cast<RewardTypes>(i);
        if (!Engine::PlayerPrefs::HasKey(KeyOf(type))) continue;
        _activeReward = type;
        _isRewardActive = true;
        break;
    }
    _runsWithActiveReward = 0;
}

// Counting and clearing are separate steps, so the bonus stays readable while results show. With a
// limit of 1, Results raises the count to 1 and the next Menu state clears it.
void RewardsManager::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    if (current == GameStates::Menu || current == GameStates::Reset) {
        if (_runsWithActiveReward >= _maxRunsWithReward) Reset();
    } else if (current == GameStates::Results) {
        if (_isRewardActive) ++_runsWithActiveReward;
    }
}

// Looks at the key of each bonus type, not just the active one, so a leftover key cannot be
// restored later.
void RewardsManager::Reset() {
    bool deleted = false;
    for (std::size_t i = 0; i < Xml::EnumCount<RewardTypes>(); ++i) {
        const std::string key = KeyOf(static_cast<RewardTypes>(i));
        if (!Engine::PlayerPrefs::HasKey(key)) continue;
        Engine::PlayerPrefs::DeleteKey(key);
        deleted = true;
    }
    // Flushed at once, as the pick is: a spent bonus must not come back after a restart.
    if (deleted) Engine::PlayerPrefs::Save();
    _activeReward = RewardTypes::none;
    _runsWithActiveReward = 0;
    _isRewardActive = false;
}

RewardTypes RewardsManager::SetRandomReward() {
    // Must come before Reset, which sets the active bonus to none; otherwise the event would
    // report none as the previous one.
    _previousReward = _activeReward;
    Reset();
    // 1 to 3: none is never drawn.
    const auto drawn = static_cast<RewardTypes>(
        Engine::Random::Range(1, static_cast<int>(Xml::EnumCount<RewardTypes>())));
    _activeReward = drawn;
    _isRewardActive = true;
    Engine::PlayerPrefs::SetInt(KeyOf(drawn), 1);
    Engine::PlayerPrefs::Save();
    Engine::Log::Debug("REWARDS MANAGER -- active reward: " + KeyOf(drawn));
    // Raised after storing, so a listener that asks the manager sees the new bonus.
    OnRewardSet.Invoke(_activeReward, _previousReward);
    return drawn;
}

}  // namespace Gorsefield
