#pragma once

#include "engine/core/Object.h"
#include "game/harness/ReportRecorder.h"
#include "game/menus/DailyRewardsController.h"

namespace Gorsefield {

// Writes the daily rewards screen into the harness report ("dailyRewards"): every calendar
// as laid out (the date it was built from and where that date came from, the claimable day,
// each tile's coins) and every claim with what the device copy of the profile holds after it.
class DailyRewardsRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleCalendar(const DailyRewardCalendar& calendar);
    void HandleClaim(int day, int coins);

    Engine::WeakRef<DailyRewardsController> _screen;
};

}  // namespace Gorsefield
