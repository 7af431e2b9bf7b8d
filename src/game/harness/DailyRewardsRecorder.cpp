/*
 * Finds the daily rewards screen and turns its two events into report entries. LateUpdate searches
 * until a screen turns up, attaches both handlers, and searches again once that screen is gone. A
 * calendar entry describes what was laid out, while a claim entry sets the balance in memory
 * beside the profile read back from the device.
 */
#include "game/harness/DailyRewardsRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/data/DeviceProfile.h"
#include "game/data/PlayerLoader.h"
#include "game/services/DatabaseManager.h"

namespace Gorsefield {

namespace {

nlohmann::ordered_json Now() {
    return Engine::Harness::Report::Seconds(Engine::Time::NowPrecise());
}

}  // namespace

void DailyRewardsRecorder::Start() {
    if (!_report) return;
    auto& section = _report->Section("dailyRewards");
    section["calendars"] = nlohmann::ordered_json::array();
    section["claims"] = nlohmann::ordered_json::array();
}

void DailyRewardsRecorder::OnDestroy() {
    // The screen may be destroyed before this recorder, so the handlers are detached only if it
    // still exists.
    if (DailyRewardsController* screen = _screen.Get()) {
        screen->OnCalendarShown.Detach(this, &DailyRewardsRecorder::HandleCalendar);
        screen->OnClaimRecorded.Detach(this, &DailyRewardsRecorder::HandleClaim);
    }
}

void DailyRewardsRecorder::LateUpdate() {
    // A live `_screen` means the handlers are already attached; going on would attach them again
    // and report each event twice.
    if (!_report || _screen) return;
    _screen = GetGameObject().GetRuntime().FindObjectOfType<DailyRewardsController>(true);
    if (DailyRewardsController* screen = _screen.Get()) {
        screen->OnCalendarShown.Attach(this, &DailyRewardsRecorder::HandleCalendar);
        screen->OnClaimRecorded.Attach(this, &DailyRewardsRecorder::HandleClaim);
    }
}

void DailyRewardsRecorder::HandleCalendar(const DailyRewardCalendar& calendar) {
    const DailyRewardsController* screen = _screen.Get();
    const DatabaseManager* database = DatabaseManager::Instance();
    // Empty when no day can be claimed, which is written as null; otherwise the value is written
    // one higher, so 4 appears as day 5.
    const auto claimable = calendar.Claimable();
    _report->Section("dailyRewards")["calendars"].push_back(
        {{"time", Now()},
         {"now", screen ? screen->CalendarTime().ToXmlString() : ""},
         {"source", database ? ToString(database->LastSource()) : "device"},
         {"month", calendar.monthTerm},
         {"daysLeft", calendar.daysLeft},
         {"collected", calendar.collected},
         {"claimable",
          claimable ? nlohmann::ordered_json(*claimable + 1) : nlohmann::ordered_json()},
         {"coins", calendar.coins}});
}

void DailyRewardsRecorder::HandleClaim(int day, int coins) {
    const PlayerData* player = PlayerLoader::Player();
    // Read back from the device: what a restart, or a quick close and reopen, would find.
    PlayerLoader::FinishSaves();  // saves are written off the frame
    const std::optional<PlayerData> saved = DeviceProfile().Read();
    // Stays null if the device read gives no profile, which keeps that case apart from a saved
    // profile with zero coins.
    nlohmann::ordered_json savedJson;
    if (saved)
        savedJson = {{"coins", saved->Coins},
                     {"count", saved->MonthlyRewards},
                     {"lastClaim", saved->LastDailyReward.ToXmlString()}};
    _report->Section("dailyRewards")["claims"].push_back({{"time", Now()},
                                                          {"day", day},
                                                          {"coins", coins},
                                                          {"balance", player ? player->Coins : 0},
                                                          {"saved", std::move(savedJson)}});
}

}  // namespace Gorsefield
