#pragma once

#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Button.h"
#include "game/services/ConnectionManager.h"

// What the settings screen's two source files share: its timings, the names its report uses
// and small widget helpers.
namespace Gorsefield::SettingsScreenDetail {

// How long the last clear-data answer stays before the window closes.
inline constexpr float kClearedSeconds = 1.0f;
// How long a failure shows before the window is back at its choices.
inline constexpr float kFailureSeconds = 1.0f;
// How long a success shows (the profile reloads meanwhile after a sign-in).
inline constexpr float kSuccessSeconds = 2.0f;

inline constexpr const char* kClearDataWindow = "clearData";
inline constexpr const char* kAccountWindow = "account";
inline constexpr const char* kClosed = "closed";

inline constexpr const char* kPrivacyPolicySetting = "privacy_policy_url";
inline constexpr const char* kStorePageSetting = "store_page_url";

inline bool IsOn(std::string_view key) {
    return Engine::PlayerPrefs::GetFloat(key, 1.0f) == 1.0f;
}

inline void SetShown(const Engine::WeakRef<Engine::GameObject>& o, bool shown) {
    if (Engine::GameObject* g = o.Get()) g->SetActive(shown);
}

inline void SetInteractable(const Engine::WeakRef<Engine::Button>& button, bool interactable) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

inline bool IsConnected() {
    const ConnectionManager* connection = ConnectionManager::Instance();
    return connection && connection->IsConnected();
}

}  // namespace Gorsefield::SettingsScreenDetail
