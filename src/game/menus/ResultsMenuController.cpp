#include "game/menus/ResultsMenuController.h"

#include <string>

#include "engine/platform/Log.h"
#include "game/core/GameManager.h"
#include "game/course/GolfBallController.h"
#include "game/data/PlayerLoader.h"
#include "game/data/RewardsManager.h"

namespace Gorsefield {

void ResultsMenuController::SetGolfBall(GolfBallController* ball) {
    if (GolfBallController* old = _ball.Get(); old && _holedListener != 0) {
        old->OnBallHoled.Unlisten(_holedListener);
    }
    _holedListener = 0;
    _ball = ball;
    if (ball) {
        _holedListener = ball->OnBallHoled.Listen(
            [this](std::optional<FlagRewardData> data) { HandleBallStopped(data); });
    }
}

void ResultsMenuController::HandleBallStopped(const std::optional<FlagRewardData>& data) {
    int level = 0;
    if (data) {
        if (const Upgrade* upgrade =
                PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::holeReward)) {
            level = upgrade->Level;
        }
    }
    _flagReward = FlagCoins(data ? std::optional<int>(data->Reward) : std::nullopt, level);
    Engine::Log::Info("RESULTS - HandleBallStopped: " + std::to_string(_flagReward));
}

void ResultsMenuController::Show() {
    MenuController::Show();
    const GolfBallController* ball = _ball.Get();
    const float yards = ball ? ball->GetBallYardsExternal() : 0.0f;
    const RewardsManager* rewards = RewardsManager::Instance();
    const bool bonus = rewards && rewards->ActiveReward() == RewardTypes::coins;
    _last = CoinsForDrive(yards, _flagReward, bonus);
    PlayerLoader::Instance().AddCoins(_last.Total);
    OnCoinsCredited.Invoke(_last);
}

void ResultsMenuController::Hide() {
    MenuController::Hide();
    // The next drive starts with no flag until its own hole event comes.
    _flagReward = 0;
}

void ResultsMenuController::Replay() {
    if (ButtonLock()) return;
    if (GameManager* game = GameManager::Instance())
        game->ResetToState(GameManager::GameStates::Swing);
}

void ResultsMenuController::MainMenu() {
    if (ButtonLock()) return;
    if (GameManager* game = GameManager::Instance())
        game->ResetToState(GameManager::GameStates::Menu);
}

void ResultsMenuController::OnDestroy() {
    SetGolfBall(nullptr);
}

}  // namespace Gorsefield
