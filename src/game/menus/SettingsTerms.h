/*
 * Gives names to the localization keys that the settings screen's labels are built with. A
 * constant holds a key, not the words shown: the text is found through LocalizedTerm, so a changed
 * literal needs the same change in the localization data. Three of them are aliases of constants
 * defined in other headers and follow those when they change.
 */
#pragma once

#include "game/core/TallowmereConstants.h"
#include "game/menus/MenuTerms.h"

// The localization terms of the settings screen and its windows.
namespace Gorsefield::SettingsTerms {

using Tallowmere::TallowmereConstants;

// Shared with the other menu terms, so the key is changed there and not here.
inline constexpr const char* TITLE = MenuTerms::SETTINGS_TITLE;
inline constexpr const char* SOUND = "MENU_SETTINGS_SOUND";
inline constexpr const char* MUSIC = "MENU_SETTINGS_MUSIC";
inline constexpr const char* VOICE = "MENU_SETTINGS_VOICE";
inline constexpr const char* STATISTICS = "MENU_SETTINGS_STATISTICS";
inline constexpr const char* RECORDING = "MENU_SETTINGS_RECORDING";
inline constexpr const char* GHOST = "MENU_SETTINGS_GHOST";
inline constexpr const char* ASSIST = "MENU_SETTINGS_ASSIST";
inline constexpr const char* LANGUAGE = "MENU_SETTINGS_LANGUAGE";
// The language button's text as built; the controller replaces it with the term of the chosen
// language.
inline constexpr const char* LANGUAGE_SYSTEM = "MENU_SETTINGS_LANGUAGE_SYSTEM";
inline constexpr const char* ACCOUNT = "MENU_SETTINGS_ACCOUNT";
inline constexpr const char* CLEAR_DATA = "MENU_SETTINGS_CLEAR_DATA";
inline constexpr const char* PRIVACY = "MENU_SETTINGS_PRIVACY";
inline constexpr const char* RATE = "MENU_SETTINGS_RATE";
inline constexpr const char* CREDITS = "MENU_SETTINGS_CREDITS";
// The whole roll is a single term, so the credits are edited in the localization data and not in
// code.
inline constexpr const char* CREDITS_TEXT = "MENU_SETTINGS_CREDITS_TEXT";

inline constexpr const char* CLEAR_DATA_TITLE = "MENU_SETTINGS_CLEAR_DATA_TITLE";
// The question the clear-data window is built with; later ones are set by the controller.
inline constexpr const char* CLEAR_DATA_00 = TallowmereConstants::MENU_SETTINGS_CLEAR_DATA_00;
inline constexpr const char* YES = "MENU_SETTINGS_YES";
inline constexpr const char* NO = "MENU_SETTINGS_NO";

inline constexpr const char* ACCOUNT_TITLE = "MENU_SETTINGS_LINK_TITLE";
inline constexpr const char* LINK_MAIN_DESCRIPTION =
    TallowmereConstants::MENU_SETTINGS_LINK_MAIN_DESCRIPTION;
inline constexpr const char* NO_CONNECTION = "MENU_SETTINGS_NO_CONNECTION";
inline constexpr const char* LINK_CHOICE = "MENU_SETTINGS_LINK_CHOICE";
inline constexpr const char* LOGIN_CHOICE = "MENU_SETTINGS_LOGIN_CHOICE";
inline constexpr const char* FACEBOOK = "MENU_SETTINGS_FACEBOOK";
inline constexpr const char* GOOGLE = "MENU_SETTINGS_GOOGLE";
inline constexpr const char* TWITTER = "MENU_SETTINGS_TWITTER";
inline constexpr const char* TWITTER_PIN = "MENU_SETTINGS_TWITTER_PIN";
inline constexpr const char* TWITTER_PIN_OK = "MENU_SETTINGS_TWITTER_PIN_OK";
inline constexpr const char* TWITTER_PIN_CANCEL = "MENU_SETTINGS_TWITTER_PIN_CANCEL";
// One line shared by the three providers, so its wording should not name any of them.
inline constexpr const char* PROVIDER_UNAVAILABLE = "MENU_SETTINGS_PROVIDER_UNAVAILABLE";
inline constexpr const char* BACK = "MENU_SETTINGS_BACK";

}  // namespace Gorsefield::SettingsTerms
