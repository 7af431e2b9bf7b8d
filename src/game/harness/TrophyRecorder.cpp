/*
 * Follows the trophies screen and the menu manager and turns their events into rows of three
 * lists: openings, claims and main menu alerts. LateUpdate does no recording itself; it finds the
 * two sources, separately since either may appear or go first, and attaches the handlers. The
 * handlers use the report without testing it, which holds because they are attached only when
 * there is one. A claim also reads the profile back from the device, so the balance in memory can
 * be compared with what was saved.
 */
#include "game/harness/TrophyRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "game/data/DeviceProfile.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {

namespace {

nlohmann::ordered_json Now() {
    return Engine::Harness::Report::Seconds(Engine::Time::NowPrecise());
}

}  // namespace

void TrophyRecorder::Start() {
    if (!_report) return;
    auto& section = _report->Section("trophies");
    section["opened"] = nlohmann::ordered_json::array();
    section["claims"] = nlohmann::ordered_json::array();
    section["alerts"] = nlohmann::ordered_json::array();
}

void TrophyRecorder::OnDestroy() {
    if (TrophyMenuController* screen = _screen.Get()) {
        screen->OnTrophiesShown.Detach(this, &TrophyRecorder::HandleShown);
        screen->OnTrophyClaimed.Detach(this, &TrophyRecorder::HandleClaimed);
    }
    if (MenuManager* menus = _menus.Get())
        menus->OnMenuShown.Detach(this, &TrophyRecorder::HandleMenuShown);
}

void TrophyRecorder::LateUpdate() {
    if (!_report) return;
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    // Attaching happens only together with a successful search, so a screen that stays alive is
    // never given the handlers twice.
    if (!_screen) {
        _screen = runtime.FindObjectOfType<TrophyMenuController>(true);
        if (TrophyMenuController* screen = _screen.Get()) {
            screen->OnTrophiesShown.Attach(this, &TrophyRecorder::HandleShown);
            screen->OnTrophyClaimed.Attach(this, &TrophyRecorder::HandleClaimed);
        }
    }
    if (!_menus) {
        _menus = runtime.FindObjectOfType<MenuManager>(true);
        if (MenuManager* menus = _menus.Get())
            menus->OnMenuShown.Attach(this, &TrophyRecorder::HandleMenuShown);
    }
}

void TrophyRecorder::HandleShown() {
    const TrophyMenuController* screen = _screen.Get();
    if (!screen) return;
    nlohmann::ordered_json rows = nlohmann::ordered_json::array();
    const auto shown = screen->Rows();
    // The loop ends at the shorter of the two lists, so display rows beyond the stored trophies
    // are left out.
    for (std::size_t i = 0; i < screen->StoredTrophyData().size() && i < shown.size(); ++i) {
        const TrophyDisplayController* row = shown[i];
        if (!row) continue;
        const TrophyTier* tier = row->Tier();
        const TrophyTier* reward = row->RewardTier();
        // The tier being worked on and the tier ready to be claimed are separate, and either may
        // be absent. With no tier, the tier is written as null and the target as 0; with no reward
        // tier, the claim is null.
        rows.push_back(
            {{"stat", Xml::EnumName(row->Data().Stat)},
             {"tier", tier ? nlohmann::ordered_json(Xml::EnumName(tier->Level)) : nullptr},
             {"progress", row->ActualProgress()},
             {"target", tier ? tier->Target : 0},
             {"claim", reward ? nlohmann::ordered_json({{"tier", Xml::EnumName(reward->Level)},
                                                        {"reward", reward->Reward}})
                              : nlohmann::ordered_json()}});
    }
    _report->Section("trophies")["opened"].push_back({{"time", Now()}, {"rows", std::move(rows)}});
}

void TrophyRecorder::HandleClaimed(const TrophyData& trophy, const TrophyTier& tier) {
    const PlayerData* player = PlayerLoader::Player();
    // The wait has to come before the read below, or the device could still hold the coins from
    // before the claim.
    PlayerLoader::FinishSaves();  // saves are written off the frame
    const std::optional<PlayerData> saved = DeviceProfile().Read();
    // With no player in memory the balance is written as 0, whereas a profile that could not be
    // read gives null for savedCoins, which keeps it apart from a real 0.
    _report->Section("trophies")["claims"].push_back(
        {{"time", Now()},
         {"stat", Xml::EnumName(trophy.Stat)},
         {"tier", Xml::EnumName(tier.Level)},
         {"reward", tier.Reward},
         {"balance", player ? player->Coins : 0},
         {"savedCoins", saved ? nlohmann::ordered_json(saved->Coins) : nlohmann::ordered_json()}});
}

void TrophyRecorder::HandleMenuShown(MenuTypes menu) {
    // Other menus are ignored, so the alerts list has one entry per showing of the main menu.
    if (menu != MenuTypes::MainMenu) return;
    const MainMenuController* main =
        GetGameObject().GetRuntime().FindObjectOfType<MainMenuController>(true);
    // If no main menu controller is found, the alert is written as not shown.
    _report->Section("trophies")["alerts"].push_back(
        {{"time", Now()}, {"shown", main && main->TrophyAlertShown()}});
}

}  // namespace Gorsefield
