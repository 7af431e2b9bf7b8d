/*
 * Runs the daily rewards screen from the request for a date to the recorded claim. Show starts a
 * wait and asks DatabaseManager for the time; PopulateCalendar ends the wait, builds a
 * DailyRewardCalendar, dresses the tiles from it and then opens the screen through the base class.
 * A tile's OnClaim leads to OnRewardClaimed, which writes the new record and the coins to
 * PlayerLoader and opens the reward panel. _waiting guards the first half and _claimOpen the
 * second, and Hide clears both.
 */
#include "game/menus/DailyRewardsController.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/WallClock.h"
#include "engine/ui/RectTransform.h"
#include "game/core/LoadingManager.h"
#include "game/data/DailyRewards.h"
#include "game/data/PlayerLoader.h"
#include "game/services/AnalyticsManager.h"
#include "game/services/DatabaseManager.h"

namespace Gorsefield {

ButtonClicks<DailyRewardsController> DailyRewardsController::Clicks() {
    return {{&_closeRewardsButton, &DailyRewardsController::OnRewardsClosed}};
}

void DailyRewardsController::SetParts(const DailyRewardsParts& parts) {
    if (_awake) BindClicks(*this, Clicks(), false);
    _rewardsAnimator = parts.rewardsAnimator;
    _dailyRewardTemplate = parts.dailyRewardTemplate;
    _daysParent = parts.daysParent;
    _rewardParent = parts.rewardParent;
    _rewardAmount = parts.rewardAmount;
    _monthName = parts.monthName;
    _daysLeft = parts.daysLeft;
    _closeRewardsButton = parts.closeRewardsButton;
    // The template only shapes the copies.
    if (DailyRewardObject* tile = _dailyRewardTemplate.Get())
        tile->GetGameObject().SetActive(false);
    if (_awake) BindClicks(*this, Clicks(), true);
}

void DailyRewardsController::Awake() {
    BindClicks(*this, Clicks(), true);
    SubMenuController::Awake();
    _awake = true;
}

void DailyRewardsController::OnDestroy() {
    if (_awake) BindClicks(*this, Clicks(), false);
    // The scene is going: stop listening, leave the curtain to it.
    DetachFromTime();
    _waiting = false;
    SubMenuController::OnDestroy();
}

void DailyRewardsController::Show() {
    if (_waiting) return;
    // Set before anything can deliver a time, because PopulateCalendar ignores a time that arrives
    // while _waiting is false.
    _waiting = true;
    if (LoadingManager* loading = LoadingManager::Instance()) loading->ShowReset();
    DatabaseManager* database = DatabaseManager::Instance();
    if (!database) {
        PopulateCalendar(Engine::WallClock::Now());
        return;
    }
    _database = database;
    // Attached before the routine starts, so an answer given in its first step is not missed.
    database->OnServerTime.Attach(this, &DailyRewardsController::PopulateCalendar);
    // Run by the database manager, not this screen: a fetch always ends and tells, and a
    // screen closed meanwhile has stopped listening.
    database->StartRoutine(database->GetServerTime());
}

void DailyRewardsController::DetachFromTime() {
    if (DatabaseManager* database = _database.Get())
        database->OnServerTime.Detach(this, &DailyRewardsController::PopulateCalendar);
    // The reference is cleared so that a further call, such as Hide after the time has arrived,
    // detaches nothing.
    _database.Reset();
}

void DailyRewardsController::StopWaiting() {
    DetachFromTime();
    // HideReset answers the ShowReset of a wait that Show began; closing a screen that is not
    // waiting leaves the curtain alone.
    if (!_waiting) return;
    _waiting = false;
    if (LoadingManager* loading = LoadingManager::Instance()) loading->HideReset();
}

void DailyRewardsController::Hide() {
    // Leaving while the time is fetched takes the curtain down with it.
    StopWaiting();
    // SetPanel skips an inactive animator, so the panel is told to stop before the base class
    // hides the screen.
    SetPanel(false);
    _claimOpen = false;
    SubMenuController::Hide();
}

void DailyRewardsController::PopulateCalendar(Engine::DateTime now) {
    if (!_waiting) return;
    // Ending the wait first means a second time event cannot lay the calendar out again.
    StopWaiting();
    ClearCalendar();

    PlayerLoader& loader = PlayerLoader::Instance();
    const auto& months = DailyRewards::Instance().MonthlyRewards;
    const int base = PlayerLoader::GetDailyRewardCoinAmount();
    _now = now;
    _calendar = DailyRewardCalendar::Make(now, loader.GetLastDailyReward(),
                                          loader.GetMonthlyRewardsCollected(), months, base);
    // The stored count is cleared as soon as the calendar is laid out in a new month, even if
    // nothing is claimed afterwards.
    if (_calendar.countReset) loader.SetMonthlyRewardsCollected(0);

    if (Engine::LocalizedTerm* month = _monthName.Get()) month->SetTerm(_calendar.monthTerm);
    if (Engine::TextLabel* left = _daysLeft.Get()) {
        left->SetText(std::to_string(_calendar.daysLeft));
        left->SetColor(_calendar.daysLeftColour);
    }
    const int count = static_cast<int>(_calendar.tiles.size());
    for (int i = 0; i < count; ++i) {
        DailyRewardObject* tile = Tile(i);
        if (!tile) break;
        tile->GetGameObject().SetActive(true);
        // SetClaimed redraws the day without its last-day highlight, so SetDay must follow it.
        // SetInteractable comes later still, to put green over the day's own colour.
        tile->SetClaimed(false);
        tile->SetDay(i + 1, i + 1 == count);
        // The month index needs no check here: tiles exist only if Make found the month in this
        // same table.
        tile->SetReward(months[static_cast<std::size_t>(_calendar.month - 1)]
                            .Treasures[static_cast<std::size_t>(i)],
                        base);
        const auto state = _calendar.tiles[static_cast<std::size_t>(i)];
        if (state == DailyRewardCalendar::Tile::Claimed) {
            tile->SetClaimed(true);
        } else {
            tile->SetInteractable(state == DailyRewardCalendar::Tile::Claimable);
        }
    }
    _claimOpen = _calendar.Claimable().has_value();
    OnCalendarShown.Invoke(_calendar);
    SubMenuController::Show();
}

DailyRewardObject* DailyRewardsController::Tile(int index) {
    DailyRewardObject* original = _dailyRewardTemplate.Get();
    Engine::GameObject* parent = _daysParent.Get();
    if (!original || !parent) return nullptr;
    // Tiles are made on demand and kept for later openings, which is why a copy's OnClaim is
    // attached here, once, and not on each showing.
    while (static_cast<int>(_tiles.size()) <= index) {
        const int i = static_cast<int>(_tiles.size());
        Engine::GameObject& copy = GetGameObject().GetRuntime().Instantiate(
            original->GetGameObject(), &parent->GetTransform());
        copy.SetName("Day" + std::to_string(i + 1));
        if (auto* rect = copy.GetComponent<Engine::RectTransform>()) {
            // With 8 columns, 150-unit tiles and 16-unit gaps, index 9 lands in column 1, row 1,
            // at (166, -166); y is negative because the rows run down from the top-left anchor. A
            // column count of 0 puts all tiles in one row.
            const int column = _grid.columns > 0 ? i % _grid.columns : i;
            const int row = _grid.columns > 0 ? i / _grid.columns : 0;
            rect->SetAnchors({0.0f, 1.0f}, {0.0f, 1.0f});
            rect->SetPivot({0.0f, 1.0f});
            rect->SetSizeDelta(_grid.tile);
            rect->SetAnchoredPosition({static_cast<float>(column) * (_grid.tile.x + _grid.gap.x),
                                       -static_cast<float>(row) * (_grid.tile.y + _grid.gap.y)});
        }
        auto* tile = copy.GetComponent<DailyRewardObject>();
        if (tile) {
            tile->OnClaim.Attach(this, &DailyRewardsController::OnRewardClaimed);
            if (Engine::Button* button = tile->ClaimButton())
                button->GetGameObject().SetName("ClaimDay" + std::to_string(i + 1));
        }
        // Added even when the component is missing, since the loop ends by the size of the list.
        _tiles.emplace_back(tile);
    }
    return _tiles[static_cast<std::size_t>(index)].Get();
}

void DailyRewardsController::ClearCalendar() {
    for (const auto& tile : _tiles)
        if (DailyRewardObject* t = tile.Get()) t->GetGameObject().SetActive(false);
}

void DailyRewardsController::OnRewardClaimed(int /*reward*/) {
    const auto claimable = _calendar.Claimable();
    // One claim per opening, and only while the screen is up.
    if (!_claimOpen || !claimable || ButtonLock()) return;
    _claimOpen = false;
    // The calendar's own coins for the day, whoever raised the claim.
    const int reward = _calendar.coins[static_cast<std::size_t>(*claimable)];
    PlayerLoader& loader = PlayerLoader::Instance();
    // The record goes with the coins, in the same save, with the date already fetched.
    loader.SetMonthlyRewardsCollected(_calendar.collected + 1);
    loader.SetLastDailyReward(_now);
    loader.AddCoins(reward);
    // This leaves no claimable tile, while collected keeps its old value, so the + 1 below still
    // gives the new total: after 3 claims, index 3 is paid, 4 is recorded and day 4 is reported.
    _calendar.tiles[static_cast<std::size_t>(*claimable)] = DailyRewardCalendar::Tile::Claimed;

    if (Engine::TextLabel* amount = _rewardAmount.Get()) amount->SetText(std::to_string(reward));
    SetPanel(true);
    if (AnalyticsManager* analytics = AnalyticsManager::Instance())
        analytics->LogDailyRewardClaimed(_calendar.collected + 1);
    OnClaimRecorded.Invoke(*claimable + 1, reward);
}

void DailyRewardsController::SetPanel(bool open) {
    Engine::Animator* panel = _rewardsAnimator.Get();
    if (!panel || !panel->GetGameObject().ActiveInHierarchy()) return;
    panel->SetBool("Play", open);
    panel->SetBool("Stop", !open);
}

void DailyRewardsController::OnRewardsClosed() {
    // Closes the reward panel alone; the calendar screen stays open behind it.
    SetPanel(false);
}

}  // namespace Gorsefield
