/*
 * Shows the player's coins and animates changes to them. Enabling shows the balance at once and
 * subscribes to coin updates; an update only sets the start, goal and progress, and Update then
 * moves the label frame by frame.
 */
#include "game/menus/CoinAmountView.h"

#include <algorithm>
#include <string>

#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {

void CoinAmountView::OnEnable() {
    const PlayerData* player = PlayerLoader::Player();
    ShowCoins(player ? player->Coins : 0);
    _currentCoins = _textCoins;
    _updating = false;
    PlayerLoader::Instance().UpdateCoins.Attach(this, &CoinAmountView::HandleCoinsUpdated);
    _listening = true;
}

void CoinAmountView::OnDisable() {
    if (!_listening) return;
    PlayerLoader::Instance().UpdateCoins.Detach(this, &CoinAmountView::HandleCoinsUpdated);
    _listening = false;
}

void CoinAmountView::HandleCoinsUpdated(int coins) {
    // The count starts from the number on screen, not from the old goal. If a count from 100 to
    // 200 has reached 150 when 300 arrives, it goes on from 150 without a jump.
    _previousCoins = _textCoins;
    _currentCoins = coins;
    _textLerpValue = 0.0f;
    _updating = true;
}

void CoinAmountView::Update() {
    if (!_updating) return;
    // Progress runs to 1 whatever the duration, so a short count still ends on the balance.
    if (_textLerpValue < 1.0f) {
        _textLerpValue = _textTimeDuration > 0.0f
                             ? _textLerpValue + Engine::Time::DeltaTime() / _textTimeDuration
                             : 1.0f;
        const float t = std::min(_textLerpValue, 1.0f);
        // From 100 to 200 at progress 0.25 this shows 125. Progress is capped at 1, so a long
        // frame cannot overshoot the balance.
        ShowCoins(
            Engine::Mathf::RoundToInt(static_cast<float>(_previousCoins) +
                                      static_cast<float>(_currentCoins - _previousCoins) * t));
    } else {
        _updating = false;
    }
}

void CoinAmountView::ShowCoins(int coins) {
    _textCoins = coins;
    if (Engine::TextLabel* label = _coinsAmount.Get()) label->SetText(std::to_string(coins));
}

}  // namespace Gorsefield
