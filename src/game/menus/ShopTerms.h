/*
 * Holds the keys by which the shop's screen code asks for translated text. The values are lookup
 * names and not text to show, so changing one means changing the matching key in the translations
 * as well.
 */
#pragma once

// The localization terms of the shop.
namespace Gorsefield::ShopTerms {

inline constexpr const char* TAB_CLUBS = "MENU_SHOP_TAB_CLUBS";
inline constexpr const char* TAB_UPGRADES = "MENU_SHOP_TAB_UPGRADES";
inline constexpr const char* TAB_TRAILS = "MENU_SHOP_TAB_TRAILS";

// EQUIP and EQUIPPED are two captions for one label, which the cards are built with as EQUIP.
inline constexpr const char* EQUIP = "MENU_SHOP_EQUIP";
inline constexpr const char* EQUIPPED = "MENU_SHOP_EQUIPPED";
inline constexpr const char* BUY = "MENU_SHOP_BUY";
inline constexpr const char* POWER = "MENU_SHOP_POWER";
inline constexpr const char* ACCURACY = "MENU_SHOP_ACCURACY";
inline constexpr const char* STAGES = "MENU_SHOP_STAGES";

// "Level {[LEVEL]}": the upgrade's current level as its parameter.
inline constexpr const char* CURRENT_LEVEL = "MENU_SHOP_UPGRADES_CURRENT_LEVEL";
// Not a term but the name of the parameter inside CURRENT_LEVEL's text, so it must match the
// spelling between the brackets there.
inline constexpr const char* LEVEL_PARAMETER = "LEVEL";
inline constexpr const char* MAX_LEVEL = "MENU_SHOP_UPGRADES_MAX_LEVEL";

// From here each upgrade has a title and a description term, and a new upgrade needs both.
inline constexpr const char* SLAM_TITLE = "MENU_SHOP_UPGRADES_SLAM_TITLE";
inline constexpr const char* SLAM_DESCRIPTION = "MENU_SHOP_UPGRADES_SLAM_DESCRIPTION";
inline constexpr const char* PICKER_TITLE = "MENU_SHOP_UPGRADES_PICKER_TITLE";
inline constexpr const char* PICKER_DESCRIPTION = "MENU_SHOP_UPGRADES_PICKER_DESCRIPTION";
inline constexpr const char* BOOM_TITLE = "MENU_SHOP_UPGRADES_BOOM_TITLE";
inline constexpr const char* BOOM_DESCRIPTION = "MENU_SHOP_UPGRADES_BOOM_DESCRIPTION";
inline constexpr const char* FLAG_TITLE = "MENU_SHOP_UPGRADES_FLAG_TITLE";
inline constexpr const char* FLAG_DESCRIPTION = "MENU_SHOP_UPGRADES_FLAG_DESCRIPTION";
inline constexpr const char* REWARD_TITLE = "MENU_SHOP_UPGRADES_REWARD_TITLE";
inline constexpr const char* REWARD_DESCRIPTION = "MENU_SHOP_UPGRADES_REWARD_DESCRIPTION";
// Also the pair an upgrade card is built with before its row is set up.
inline constexpr const char* STRENGTH_TITLE = "MENU_SHOP_UPGRADES_STRENGTH_TITLE";
inline constexpr const char* STRENGTH_DESCRIPTION = "MENU_SHOP_UPGRADES_STRENGTH_DESCRIPTION";

}  // namespace Gorsefield::ShopTerms
