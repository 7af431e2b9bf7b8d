/*
 * Gives names to the localization keys that menu code passes around, such as COMING_SOON, which
 * the placeholder menu hands to MenuArt::Term. The values are lookup keys and not the wording a
 * player reads, so each has to match its localization entry exactly. Being inline constexpr, they
 * can be included from many source files without clashing definitions.
 */
#pragma once

// The localization terms of the main menu, the how-to screen, the results screen and the
// screens still to come.
namespace Gorsefield::MenuTerms {

// Keys of the main menu share the MENU_MAIN_ prefix, which the constants' names drop.
inline constexpr const char* TAP_TO_PLAY = "MENU_MAIN_TAP_TO_PLAY";
inline constexpr const char* BEST_DRIVE = "MENU_MAIN_BEST_DRIVE";
inline constexpr const char* YARDS = "MENU_MAIN_YARDS";
inline constexpr const char* SHOP = "MENU_MAIN_SHOP";
inline constexpr const char* TROPHIES = "MENU_MAIN_TROPHIES";
inline constexpr const char* REWARDS = "MENU_MAIN_REWARDS";
inline constexpr const char* HOW_TO = "MENU_MAIN_HOW_TO";
inline constexpr const char* REPLAYS = "MENU_MAIN_REPLAYS";

// Each numbered step is a pair, a title and a text, and the controls section follows the same
// pattern. A further step needs both keys.
inline constexpr const char* HOWTO_TITLE = "MENU_HOWTO_TITLE";
inline constexpr const char* HOWTO_STEP_1_TITLE = "MENU_HOWTO_STEP_1_TITLE";
inline constexpr const char* HOWTO_STEP_1_TEXT = "MENU_HOWTO_STEP_1_TEXT";
inline constexpr const char* HOWTO_STEP_2_TITLE = "MENU_HOWTO_STEP_2_TITLE";
inline constexpr const char* HOWTO_STEP_2_TEXT = "MENU_HOWTO_STEP_2_TEXT";
inline constexpr const char* HOWTO_STEP_3_TITLE = "MENU_HOWTO_STEP_3_TITLE";
inline constexpr const char* HOWTO_STEP_3_TEXT = "MENU_HOWTO_STEP_3_TEXT";
inline constexpr const char* HOWTO_CONTROLS_TITLE = "MENU_HOWTO_CONTROLS_TITLE";
inline constexpr const char* HOWTO_CONTROLS_TEXT = "MENU_HOWTO_CONTROLS_TEXT";

// Titles of whole screens. COMING_SOON names no screen in its key, since one line serves every
// placeholder.
inline constexpr const char* SHOP_TITLE = "MENU_SHOP_TITLE";
inline constexpr const char* SETTINGS_TITLE = "MENU_SETTINGS_TITLE";
inline constexpr const char* REWARDS_TITLE = "MENU_REWARDS_TITLE";
inline constexpr const char* TROPHIES_TITLE = "MENU_TROPHIES_TITLE";
inline constexpr const char* COMING_SOON = "MENU_COMING_SOON";

inline constexpr const char* RESULTS_TITLE = "MENU_RESULTS_TITLE";
inline constexpr const char* RESULTS_DISTANCE = "MENU_RESULTS_DISTANCE";
inline constexpr const char* RESULTS_BEST_DRIVE = "MENU_RESULTS_BEST_DRIVE";
inline constexpr const char* RESULTS_COINS_DISTANCE = "MENU_RESULTS_COINS_DISTANCE";
inline constexpr const char* RESULTS_COINS_FLAG = "MENU_RESULTS_COINS_FLAG";
inline constexpr const char* RESULTS_COINS_TOTAL = "MENU_RESULTS_COINS_TOTAL";
inline constexpr const char* RESULTS_HIT_AGAIN = "MENU_RESULTS_HIT_AGAIN";
inline constexpr const char* RESULTS_HOME = "MENU_RESULTS_HOME";
inline constexpr const char* RESULTS_DOUBLE_COINS = "MENU_RESULTS_DOUBLE_COINS";
inline constexpr const char* RESULTS_NO_CONNECTION = "MENU_RESULTS_NO_CONNECTION";
inline constexpr const char* RESULTS_SHARE = "MENU_RESULTS_SHARE";
// Belongs to the results screen's own panel; do not confuse it with REWARDS_TITLE, whose key is
// MENU_REWARDS_TITLE.
inline constexpr const char* RESULTS_REWARD_TITLE = "MENU_RESULTS_REWARD_TITLE";
inline constexpr const char* RESULTS_REWARD_CLOSE = "MENU_RESULTS_REWARD_CLOSE";
// Over the distance of an assisted drive.
inline constexpr const char* RESULTS_DISTANCE_ASSISTED = "MENU_RESULTS_DISTANCE_ASSISTED";
// The rewards panel's line for each bonus.
inline constexpr const char* REWARDS_RAINBOW_DESCRIPTION = "MENU_REWARDS_RAINBOW_DESCRIPTION";
// These descriptions carry the MENU_REWARDS_ prefix, as do the daily keys below, so a new key must
// differ from both groups.
inline constexpr const char* REWARDS_MASCOT_DESCRIPTION = "MENU_REWARDS_MASCOT_DESCRIPTION";
inline constexpr const char* REWARDS_COINS_DESCRIPTION = "MENU_REWARDS_COINS_DESCRIPTION";

// The daily rewards and trophies screens.
inline constexpr const char* DAILY_DAYS_LEFT = "MENU_REWARDS_DAYS_LEFT";
// The constant and its key differ in wording here: the key says CLAIMED_TITLE. Search the
// localization data by the value, not by the constant's name.
inline constexpr const char* DAILY_REWARD_TITLE = "MENU_REWARDS_CLAIMED_TITLE";
inline constexpr const char* TROPHY_REWARD_TITLE = "MENU_TROPHIES_REWARD_TITLE";

// The one key here with the MENU_HUD_ prefix.
inline constexpr const char* PUTT = "MENU_HUD_PUTT";

// The first-launch question about usage statistics.
inline constexpr const char* PRIVACY_TITLE = "MENU_PRIVACY_TITLE";
// The question is made of four keys: a title, a body text and one caption for each of the two
// answers.
inline constexpr const char* PRIVACY_TEXT = "MENU_PRIVACY_TEXT";
inline constexpr const char* PRIVACY_YES = "MENU_PRIVACY_YES";
inline constexpr const char* PRIVACY_NO = "MENU_PRIVACY_NO";

}  // namespace Gorsefield::MenuTerms
