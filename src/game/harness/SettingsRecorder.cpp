/*
 * Follows the settings screen through two events, one for changed settings and one for its
 * windows. Each has its own array in the report's "settings" object, which Start creates before
 * LateUpdate can attach a handler.
 */
#include "game/harness/SettingsRecorder.h"

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

// Gives null for a key that was never stored, so the report keeps an unset switch apart from one
// stored as 0.
nlohmann::ordered_json Switch(const char* key) {
    if (!Engine::PlayerPrefs::HasKey(key)) return nullptr;
    return Engine::PlayerPrefs::GetFloat(key);
}

}  // namespace

void SettingsRecorder::Start() {
    if (!_report) return;
    _report->Section("settings") = {{"changes", nlohmann::ordered_json::array()},
                                    {"windows", nlohmann::ordered_json::array()}};
}

void SettingsRecorder::OnDestroy() {
    if (SettingsMenuController* screen = _screen.Get()) {
        screen->OnSettingsChanged.Detach(this, &SettingsRecorder::HandleSettingsChanged);
        screen->OnWindowChanged.Detach(this, &SettingsRecorder::HandleWindowChanged);
    }
}

void SettingsRecorder::LateUpdate() {
    // Both handlers are attached together when a screen is found, and the search rests while that
    // screen lives.
    if (!_report || _screen) return;
    _screen = GetGameObject().GetRuntime().FindObjectOfType<SettingsMenuController>(true);
    if (SettingsMenuController* screen = _screen.Get()) {
        screen->OnSettingsChanged.Attach(this, &SettingsRecorder::HandleSettingsChanged);
        screen->OnWindowChanged.Attach(this, &SettingsRecorder::HandleWindowChanged);
    }
}

// The event brings only the name of the change. The switches, language and coins are read here, so
// the entry holds their values at the moment the event is raised. Coins are null, not 0, when
// there is no player.
void SettingsRecorder::HandleSettingsChanged(const std::string& change) {
    const PlayerData* player = PlayerLoader::Player();
    _report->Section("settings")["changes"].push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
         {"change", change},
         {"sound", Switch(TallowmereConstants::SFX_SETTINGS_VALUE)},
         {"music", Switch(TallowmereConstants::MUSIC_SETTINGS_VALUE)},
         {"voice", Switch(TallowmereConstants::VOICE_OVER_SETTINGS_VALUE)},
         {"language", Engine::Localization::Current().Language()},
         {"coins", player ? nlohmann::ordered_json(player->Coins) : nullptr}});
}

void SettingsRecorder::HandleWindowChanged(const std::string& window, const std::string& term) {
    _report->Section("settings")["windows"].push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
         {"window", window},
         {"term", term}});
}

}  // namespace Gorsefield
