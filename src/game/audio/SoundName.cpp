/*
 * Translates between SoundName values and their text through one table. ParseSoundName searches it
 * by text, ToString by value, and AllSoundNames copies out its values, so the three agree as long
 * as each enumerator has one row. LoadSoundList finds its sounds through ParseSoundName, so an
 * enumerator without a row cannot be used in a sound list.
 */
#include "game/audio/SoundName.h"

#include <array>
#include <utility>

namespace Gorsefield {
namespace {

// A new enumerator needs a row here, in value order, and the size raised with it. Too many rows
// for the size do not compile, but too few do: the rest are filled with value 0 and an empty
// label, and AllSoundNames would then list MUSIC_MAIN_MENU again.
constexpr std::array<std::pair<SoundName, std::string_view>, 46> kNames{{
    {SoundName::MUSIC_MAIN_MENU, "MUSIC_MAIN_MENU"},
    {SoundName::SFX_UI_BUTTON_CONFIRM, "SFX_UI_BUTTON_CONFIRM"},
    {SoundName::SFX_UI_BUTTON_DECLINE, "SFX_UI_BUTTON_DECLINE"},
    {SoundName::SFX_GAME_CART_HIT, "SFX_GAME_CART_HIT"},
    {SoundName::SFX_GAME_CART_EXPLODE, "SFX_GAME_CART_EXPLODE"},
    {SoundName::SFX_GAME_GOLF_SWING, "SFX_GAME_GOLF_SWING"},
    {SoundName::SFX_GAME_GOLF_POWER_UP, "SFX_GAME_GOLF_POWER_UP"},
    {SoundName::SFX_GAME_CART_DRIVING, "SFX_GAME_CART_DRIVING"},
    {SoundName::SFX_GAME_CHARGE_1, "SFX_GAME_CHARGE_1"},
    {SoundName::SFX_GAME_CHARGE_2, "SFX_GAME_CHARGE_2"},
    {SoundName::SFX_GAME_CHARGE_3, "SFX_GAME_CHARGE_3"},
    {SoundName::SFX_GAME_CHARGE_4, "SFX_GAME_CHARGE_4"},
    {SoundName::SFX_GAME_CHARGE_5, "SFX_GAME_CHARGE_5"},
    {SoundName::SFX_GAME_CHARGE_6, "SFX_GAME_CHARGE_6"},
    {SoundName::SFX_GAME_CHARGE_7, "SFX_GAME_CHARGE_7"},
    {SoundName::SFX_GAME_BALL_CHARGED, "SFX_GAME_BALL_CHARGED"},
    {SoundName::SFX_GAME_BALL_AIR, "SFX_GAME_BALL_AIR"},
    {SoundName::SFX_GAME_BALL_LANDING, "SFX_GAME_BALL_LANDING"},
    {SoundName::SFX_GAME_BALL_HIT_CUP, "SFX_GAME_BALL_HIT_CUP"},
    {SoundName::SFX_GAME_BALL_PLUGGED, "SFX_GAME_BALL_PLUGGED"},
    {SoundName::SFX_GAME_BALL_JUMP, "SFX_GAME_BALL_JUMP"},
    {SoundName::SFX_GAME_BALL_IN_HOLE, "SFX_GAME_BALL_IN_HOLE"},
    {SoundName::SFX_MENU_RESULT_CLAPS_LOW, "SFX_MENU_RESULT_CLAPS_LOW"},
    {SoundName::SFX_MENU_RESULT_CLAPS_MED, "SFX_MENU_RESULT_CLAPS_MED"},
    {SoundName::SFX_MENU_RESULT_CLAPS_HIGH, "SFX_MENU_RESULT_CLAPS_HIGH"},
    {SoundName::SFX_MENU_SHOP_COINS, "SFX_MENU_SHOP_COINS"},
    {SoundName::SFX_MENU_SHOP_EQUIP_CLUB, "SFX_MENU_SHOP_EQUIP_CLUB"},
    {SoundName::SFX_MENU_SHOP_PURCHASE_CLUB, "SFX_MENU_SHOP_PURCHASE_CLUB"},
    {SoundName::SFX_ANNOUNCER_PERFECT, "SFX_ANNOUNCER_PERFECT"},
    {SoundName::SFX_ANNOUNCER_EXCELLENT, "SFX_ANNOUNCER_EXCELLENT"},
    {SoundName::SFX_ANNOUNCER_GREAT, "SFX_ANNOUNCER_GREAT"},
    {SoundName::SFX_ANNOUNCER_GOOD, "SFX_ANNOUNCER_GOOD"},
    {SoundName::SFX_ANNOUNCER_WEAK, "SFX_ANNOUNCER_WEAK"},
    {SoundName::SFX_ANNOUNCER_TERRIBLE, "SFX_ANNOUNCER_TERRIBLE"},
    {SoundName::SFX_ANNOUNCER_RESULT_BAD, "SFX_ANNOUNCER_RESULT_BAD"},
    {SoundName::SFX_ANNOUNCER_RESULT_OK, "SFX_ANNOUNCER_RESULT_OK"},
    {SoundName::SFX_ANNOUNCER_RESULT_GOOD, "SFX_ANNOUNCER_RESULT_GOOD"},
    {SoundName::SFX_ANNOUNCER_RESULT_PERFECT, "SFX_ANNOUNCER_RESULT_PERFECT"},
    {SoundName::SFX_ANNOUNCER_RESULT_PLUGGED, "SFX_ANNOUNCER_RESULT_PLUGGED"},
    {SoundName::SFX_ANNOUNCER_RESULT_HOLED, "SFX_ANNOUNCER_RESULT_HOLED"},
    {SoundName::SFX_ANNOUNCER_RESULT_DUNKED, "SFX_ANNOUNCER_RESULT_DUNKED"},
    {SoundName::SFX_ANNOUNCER_RESULT_SLAM_DUNKED, "SFX_ANNOUNCER_RESULT_SLAM_DUNKED"},
    {SoundName::SFX_ANNOUNCER_RESULT_BOUNCE_OUT, "SFX_ANNOUNCER_RESULT_BOUNCE_OUT"},
    {SoundName::SFX_ANNOUNCER_RESULT_BOUNCE_OUT_HOLED, "SFX_ANNOUNCER_RESULT_BOUNCE_OUT_HOLED"},
    {SoundName::SFX_ANNOUNCER_RESULT_CLOSE_CALL, "SFX_ANNOUNCER_RESULT_CLOSE_CALL"},
    {SoundName::SFX_ANNOUNCER_RESULT_TRICK_SHOT, "SFX_ANNOUNCER_RESULT_TRICK_SHOT"},
}};

}  // namespace

bool ParseSoundName(std::string_view text, SoundName& out) {
    for (const auto& [name, label] : kNames) {
        // The whole label must match, case included: "sfx_game_cart_hit" finds nothing.
        if (label == text) {
            out = name;
            return true;
        }
    }
    return false;
}

// The view points at a string literal, so callers may keep it. A value in a gap of the enum, such
// as 150, has no row and gives the text at the end, which ParseSoundName does not turn back into a
// value.
std::string_view ToString(SoundName name) {
    for (const auto& [value, label] : kNames)
        if (value == name) return label;
    return "UNKNOWN_SOUND";
}

const std::vector<SoundName>& AllSoundNames() {
    // Built once, on the first call; the language makes that initialization thread-safe. Later
    // calls return the same vector, so a reference to it can be kept while the program runs.
    static const std::vector<SoundName> all = [] {
        std::vector<SoundName> v;
        for (const auto& entry : kNames)
            v.push_back(entry.first);
        return v;
    }();
    return all;
}

}  // namespace Gorsefield
