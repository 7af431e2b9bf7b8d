#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/math/Vector.h"
#include "engine/platform/DateTime.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/SubMenuController.h"
#include "game/menus/ButtonClicks.h"
#include "game/menus/DailyRewardCalendar.h"
#include "game/menus/DailyRewardObject.h"

namespace Gorsefield {

class DatabaseManager;

// The widgets of the daily rewards screen, as the scene builds them.
struct DailyRewardsParts {
    Engine::Animator* rewardsAnimator = nullptr;
    DailyRewardObject* dailyRewardTemplate = nullptr;
    Engine::GameObject* daysParent = nullptr;
    Engine::GameObject* rewardParent = nullptr;
    Engine::TextLabel* rewardAmount = nullptr;
    Engine::LocalizedTerm* monthName = nullptr;
    Engine::TextLabel* daysLeft = nullptr;
    Engine::Button* closeRewardsButton = nullptr;
};

// Where the tiles go: `columns` to a row, left to right and top to bottom, from the top-left
// corner of the days' container.
struct DailyRewardGrid {
    int columns = 8;
    Engine::Vector2 tile{150.0f, 150.0f};
    Engine::Vector2 gap{16.0f, 16.0f};
};

// The month's calendar of daily coins. Opening it fetches the date from the server (the
// reset curtain shows meanwhile) and only then lays out the tiles, so a device clock set
// forward opens no day. A claim credits the tile's coins and records the claim with the date
// the calendar was built from, in one save, so closing the screen early cannot undo the
// record and claim again.
class DailyRewardsController : public SubMenuController {
public:
    DailyRewardsController() { MenuType = MenuTypes::DailyRewards; }

    void SetParts(const DailyRewardsParts& parts);
    void SetGrid(const DailyRewardGrid& grid) { _grid = grid; }

    void Show() override;
    void Hide() override;

    // The server's time arrived: lays the calendar out and opens the screen.
    void PopulateCalendar(Engine::DateTime now);
    // A tile was claimed: pays the claimable day's coins (the tile's `reward`) once.
    void OnRewardClaimed(int reward);
    void OnRewardsClosed();

    bool WaitingForTime() const { return _waiting; }
    const DailyRewardCalendar& Calendar() const { return _calendar; }
    const Engine::DateTime& CalendarTime() const { return _now; }
    // The tiles made so far; the first Calendar().tiles.size() are shown.
    const std::vector<Engine::WeakRef<DailyRewardObject>>& Tiles() const { return _tiles; }

    // The calendar as laid out, once per opening.
    Engine::Event<const DailyRewardCalendar&> OnCalendarShown;
    // A claim was paid and recorded: the day (1-based) and its coins.
    Engine::Event<int, int> OnClaimRecorded;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    ButtonClicks<DailyRewardsController> Clicks();
    DailyRewardObject* Tile(int index);
    void ClearCalendar();
    void DetachFromTime();
    // Stops listening for the time and takes the curtain down.
    void StopWaiting();
    void SetPanel(bool open);

    Engine::WeakRef<Engine::Animator> _rewardsAnimator;
    Engine::WeakRef<DailyRewardObject> _dailyRewardTemplate;
    Engine::WeakRef<Engine::GameObject> _daysParent;
    Engine::WeakRef<Engine::GameObject> _rewardParent;
    Engine::WeakRef<Engine::TextLabel> _rewardAmount;
    Engine::WeakRef<Engine::LocalizedTerm> _monthName;
    Engine::WeakRef<Engine::TextLabel> _daysLeft;
    Engine::WeakRef<Engine::Button> _closeRewardsButton;
    Engine::WeakRef<DatabaseManager> _database;
    std::vector<Engine::WeakRef<DailyRewardObject>> _tiles;
    DailyRewardGrid _grid;
    DailyRewardCalendar _calendar;
    Engine::DateTime _now;
    bool _waiting = false;
    bool _claimOpen = false;
    bool _awake = false;
};

}  // namespace Gorsefield
