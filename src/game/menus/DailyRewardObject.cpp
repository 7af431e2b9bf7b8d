/*
 * Runs one calendar tile: it shows a day's number and coins, marks the day as claimed or open, and
 * turns a click into an OnClaim event carrying the coins. SetClaimed, SetDay and SetInteractable
 * can all change the tint, so the last call wins and the owner has to set the day before it opens
 * the tile. Clicks are bound from Awake until OnDestroy, and SetParts rebinds them if the tile is
 * already awake.
 */
#include "game/menus/DailyRewardObject.h"

#include <string>

#include "game/menus/DailyRewardCalendar.h"

namespace Gorsefield {

ButtonClicks<DailyRewardObject> DailyRewardObject::Clicks() {
    return {{&_claimButton, &DailyRewardObject::OnClick}};
}

void DailyRewardObject::SetParts(const DailyRewardTileParts& parts) {
    if (_awake) BindClicks(*this, Clicks(), false);
    _claimedTransform = parts.claimedTransform;
    _dayText = parts.dayText;
    _frame = parts.frame;
    _claimButton = parts.claimButton;
    _rewardText = parts.rewardText;
    if (_awake) BindClicks(*this, Clicks(), true);
}

void DailyRewardObject::Awake() {
    _awake = true;
    BindClicks(*this, Clicks(), true);
}

void DailyRewardObject::OnDestroy() {
    if (_awake) BindClicks(*this, Clicks(), false);
}

void DailyRewardObject::OnCloned(const Engine::CloneMap& map) {
    // Each reference is exchanged for its counterpart in the copy; otherwise a copied tile would
    // write to the template's widgets.
    _claimedTransform = map.Map(_claimedTransform.Get());
    _dayText = map.Map(_dayText.Get());
    _frame = map.Map(_frame.Get());
    _claimButton = map.Map(_claimButton.Get());
    _rewardText = map.Map(_rewardText.Get());
}

void DailyRewardObject::SetReward(const TreasureData& reward, int baseRewardAmount) {
    // Kept so that ShowReward can work the coins out again for another base amount.
    _reward = reward;
    ShowReward(baseRewardAmount);
}

void DailyRewardObject::ShowReward(int baseRewardAmount) {
    _rewardAmount = DailyTileCoins(baseRewardAmount, _reward.Amount);
    if (Engine::TextLabel* text = _rewardText.Get()) text->SetText(std::to_string(_rewardAmount));
}

void DailyRewardObject::Tint(Engine::Color colour) {
    if (Engine::Image* frame = _frame.Get()) frame->SetColor(colour);
    if (Engine::TextLabel* text = _dayText.Get()) text->SetColor(colour);
}

void DailyRewardObject::SetDay(int day, bool isLastDay) {
    _day = day;
    _isLastDay = isLastDay;
    if (Engine::TextLabel* text = _dayText.Get()) text->SetText(std::to_string(day));
    Tint(DayColour(day, isLastDay, _bonusDay));
}

void DailyRewardObject::SetClaimed(bool claimed) {
    _claimed = claimed;
    // Passing false does not enable the button again; that is left to SetInteractable.
    if (Engine::Button* button = _claimButton.Get(); button && claimed)
        button->SetInteractable(false);
    if (Engine::GameObject* mark = _claimedTransform.Get()) mark->SetActive(claimed);
    // A claimed last day loses its highlight unless it is a bonus day anyway.
    SetDay(_day, false);
}

void DailyRewardObject::SetInteractable(bool interactable) {
    if (Engine::Button* button = _claimButton.Get()) button->SetInteractable(interactable);
    if (interactable) Tint(Engine::Color::Green());
}

void DailyRewardObject::OnClick() {
    Engine::Button* button = _claimButton.Get();
    // A tile pays once: a second tap in the same frame finds it claimed.
    if (_claimed || (button && !button->Interactable())) return;
    // Marked before the event is raised, so a listener that reads the tile already finds it
    // claimed and its button off.
    SetClaimed(true);
    OnClaim.Invoke(_rewardAmount);
}

}  // namespace Gorsefield
