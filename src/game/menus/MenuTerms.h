#pragma once

// The localization terms of the main menu, the how-to screen and the screens still to come.
namespace Gorsefield::MenuTerms {

inline constexpr const char* TAP_TO_PLAY = "MENU_MAIN_TAP_TO_PLAY";
inline constexpr const char* BEST_DRIVE = "MENU_MAIN_BEST_DRIVE";
inline constexpr const char* YARDS = "MENU_MAIN_YARDS";
inline constexpr const char* SHOP = "MENU_MAIN_SHOP";
inline constexpr const char* TROPHIES = "MENU_MAIN_TROPHIES";
inline constexpr const char* REWARDS = "MENU_MAIN_REWARDS";
inline constexpr const char* HOW_TO = "MENU_MAIN_HOW_TO";
inline constexpr const char* REPLAYS = "MENU_MAIN_REPLAYS";

inline constexpr const char* HOWTO_TITLE = "MENU_HOWTO_TITLE";
inline constexpr const char* HOWTO_STEP_1_TITLE = "MENU_HOWTO_STEP_1_TITLE";
inline constexpr const char* HOWTO_STEP_1_TEXT = "MENU_HOWTO_STEP_1_TEXT";
inline constexpr const char* HOWTO_STEP_2_TITLE = "MENU_HOWTO_STEP_2_TITLE";
inline constexpr const char* HOWTO_STEP_2_TEXT = "MENU_HOWTO_STEP_2_TEXT";
inline constexpr const char* HOWTO_STEP_3_TITLE = "MENU_HOWTO_STEP_3_TITLE";
inline constexpr const char* HOWTO_STEP_3_TEXT = "MENU_HOWTO_STEP_3_TEXT";

inline constexpr const char* SHOP_TITLE = "MENU_SHOP_TITLE";
inline constexpr const char* SETTINGS_TITLE = "MENU_SETTINGS_TITLE";
inline constexpr const char* REWARDS_TITLE = "MENU_REWARDS_TITLE";
inline constexpr const char* TROPHIES_TITLE = "MENU_TROPHIES_TITLE";
inline constexpr const char* COMING_SOON = "MENU_COMING_SOON";

inline constexpr const char* PUTT = "MENU_HUD_PUTT";

}  // namespace Gorsefield::MenuTerms
