#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/data/MonthlyRewardData.h"
#include "game/menus/ButtonClicks.h"

namespace Gorsefield {

// The widgets of one calendar tile, as the scene builds them.
struct DailyRewardTileParts {
    Engine::GameObject* claimedTransform = nullptr;
    Engine::TextLabel* dayText = nullptr;
    Engine::Image* frame = nullptr;
    Engine::Button* claimButton = nullptr;
    Engine::TextLabel* rewardText = nullptr;
};

// One day of the daily-rewards calendar: its number, its coins, and whether it is claimed,
// claimable (green) or locked. Every `bonusDay`-th day and the month's last are yellow.
class DailyRewardObject : public Engine::Component {
public:
    void SetParts(const DailyRewardTileParts& parts);
    void SetBonusDay(int bonusDay) { _bonusDay = bonusDay; }

    void SetReward(const TreasureData& reward, int baseRewardAmount);
    void ShowReward(int baseRewardAmount);
    void SetDay(int day, bool isLastDay);
    void SetClaimed(bool claimed);
    void SetInteractable(bool interactable);
    // The claim button: marks the tile claimed and raises OnClaim with its coins, once.
    void OnClick();

    int Day() const { return _day; }
    int RewardAmount() const { return _rewardAmount; }
    bool Claimed() const { return _claimed; }
    Engine::Button* ClaimButton() const { return _claimButton.Get(); }

    Engine::Event<int> OnClaim;

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    ButtonClicks<DailyRewardObject> Clicks();
    void Tint(Engine::Color colour);

    Engine::WeakRef<Engine::GameObject> _claimedTransform;
    Engine::WeakRef<Engine::TextLabel> _dayText;
    Engine::WeakRef<Engine::Image> _frame;
    Engine::WeakRef<Engine::Button> _claimButton;
    Engine::WeakRef<Engine::TextLabel> _rewardText;
    TreasureData _reward;
    int _rewardAmount = 0;
    int _bonusDay = 5;
    int _day = 0;
    bool _isLastDay = false;
    bool _claimed = false;
    bool _awake = false;
};

}  // namespace Gorsefield
