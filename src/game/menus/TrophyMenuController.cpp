/*
 * Runs the trophies screen. Each Show sorts the catalogue anew, fills the list's rows and starts a
 * timed lock that Update enforces on the scroll position. A row reports a paid claim to
 * OnRewardClaimed, which opens the coin panel, logs the claim and passes it on. Rows are reused
 * between openings, and _trophies records those already attached.
 */
#include "game/menus/TrophyMenuController.h"

#include <string>

#include "engine/ui/ScrollView.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/TrophyCodex.h"
#include "game/menus/TrophyTiers.h"
#include "game/services/AnalyticsManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

ButtonClicks<TrophyMenuController> TrophyMenuController::Clicks() {
    // Holds the address of the reference, not the button, so binding and unbinding act on
    // whichever button is set at that moment.
    return {{&_closeRewardsButton, &TrophyMenuController::OnRewardsClosed}};
}

void TrophyMenuController::SetParts(const TrophyMenuParts& parts) {
    // The old button must be released before it is replaced. Before Awake nothing is bound yet,
    // and Awake binds whatever has been set by then.
    if (_awake) BindClicks(*this, Clicks(), false);
    _list = parts.list;
    _rewardsAnimator = parts.rewardsAnimator;
    _closeRewardsButton = parts.closeRewardsButton;
    _rewardsAmount = parts.rewardsAmount;
    if (_awake) BindClicks(*this, Clicks(), true);
}

void TrophyMenuController::Awake() {
    BindClicks(*this, Clicks(), true);
    SubMenuController::Awake();
    _awake = true;
}

void TrophyMenuController::OnDestroy() {
    if (_awake) BindClicks(*this, Clicks(), false);
    for (const auto& row : _trophies)
        if (TrophyDisplayController* r = row.Get())
            r->OnRewardClaimed.Detach(this, &TrophyMenuController::OnRewardClaimed);
    SubMenuController::OnDestroy();
}

void TrophyMenuController::Show() {
    SetupTrophies();
    // Opened at 0 s and again at 0.3 s with a 0.5 s lock, the first timer would end the second
    // lock at 0.5 s instead of 0.8 s.
    if (_scrollRoutine) StopRoutine(_scrollRoutine);
    _scrollRoutine = StartRoutine(ScrollLockRoutine());
    SubMenuController::Show();
    OnTrophiesShown.Invoke();
}

void TrophyMenuController::SetupTrophies() {
    _storedTrophyData = TrophyTiers::Sorted(TrophyCodex::Instance().Trophies);
    ListView* list = _list.Get();
    if (!list) return;
    const int count = static_cast<int>(_storedTrophyData.size());
    list->Show(count);
    for (int i = 0; i < count; ++i) {
        Engine::GameObject* object = list->Row(i);
        auto* row = object ? object->GetComponent<TrophyDisplayController>() : nullptr;
        if (!row) continue;
        // Attaches each row once: after an opening with 5 rows, one with 7 attaches only rows 5
        // and 6. This relies on the list giving the same row for the same index.
        if (static_cast<int>(_trophies.size()) <= i) {
            row->OnRewardClaimed.Attach(this, &TrophyMenuController::OnRewardClaimed);
            _trophies.emplace_back(row);
        }
        row->Init(_storedTrophyData[static_cast<std::size_t>(i)],
                  i % 2 == 0 ? TallowmereConstants::BACKGROUND_EVEN_GREEN
                             : TallowmereConstants::BACKGROUND_ODD_GREEN);
    }
}

// An entry is null if its row has been destroyed.
std::vector<TrophyDisplayController*> TrophyMenuController::Rows() const {
    std::vector<TrophyDisplayController*> rows;
    for (const auto& row : _trophies)
        rows.push_back(row.Get());
    return rows;
}

Engine::Routine TrophyMenuController::ScrollLockRoutine() {
    _scrollLock = true;
    co_await Engine::Seconds{_animLength};
    _scrollLock = false;
    // Cleared so that the next Show does not stop a routine that has already ended.
    _scrollRoutine = 0;
}

void TrophyMenuController::Update() {
    SubMenuController::Update();
    if (!_scrollLock) return;
    // Held at the start while the screen slides in, so a drag then does not move it.
    if (ListView* list = _list.Get())
        if (Engine::ScrollView* scroll = list->Scroll())
            scroll->SetNormalizedPosition({0.0f, 1.0f});
}

// The two flags are always set as opposites, so the animator does not see both on. A panel that is
// not active in the hierarchy is left alone.
void TrophyMenuController::SetPanel(bool open) {
    Engine::Animator* panel = _rewardsAnimator.Get();
    if (!panel || !panel->GetGameObject().ActiveInHierarchy()) return;
    panel->SetBool("Play", open);
    panel->SetBool("Stop", !open);
}

// The row has already paid the coins; this only shows and reports them. The amount is written
// before the panel opens.
void TrophyMenuController::OnRewardClaimed(const TrophyData& trophy, const TrophyTier& reward) {
    if (Engine::TextLabel* amount = _rewardsAmount.Get())
        amount->SetText(std::to_string(reward.Reward));
    SetPanel(true);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogTrophyClaimed(trophy.Stat, reward.Reward);
    OnTrophyClaimed.Invoke(trophy, reward);
}

void TrophyMenuController::OnRewardsClosed() {
    SetPanel(false);
}

}  // namespace Gorsefield
