#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

namespace Gorsefield {

// Every sound the game asks for by name. The numbers are stable (gaps have no sound) and the
// names are looked up from text, so both are part of the interface.
enum class SoundName : std::int32_t {
    MUSIC_MAIN_MENU = 0,

    SFX_UI_BUTTON_CONFIRM = 100,
    SFX_UI_BUTTON_DECLINE = 101,

    SFX_GAME_CART_HIT = 200,
    SFX_GAME_CART_EXPLODE = 201,
    SFX_GAME_GOLF_SWING = 202,
    SFX_GAME_GOLF_POWER_UP = 203,
    SFX_GAME_CART_DRIVING = 204,
    SFX_GAME_CHARGE_1 = 205,
    SFX_GAME_CHARGE_2 = 206,
    SFX_GAME_CHARGE_3 = 207,
    SFX_GAME_CHARGE_4 = 208,
    SFX_GAME_CHARGE_5 = 209,
    SFX_GAME_CHARGE_6 = 210,
    SFX_GAME_CHARGE_7 = 211,
    SFX_GAME_BALL_CHARGED = 212,
    SFX_GAME_BALL_AIR = 213,
    SFX_GAME_BALL_LANDING = 214,
    SFX_GAME_BALL_HIT_CUP = 215,
    SFX_GAME_BALL_PLUGGED = 216,
    SFX_GAME_BALL_JUMP = 217,
    SFX_GAME_BALL_IN_HOLE = 218,

    SFX_MENU_RESULT_CLAPS_LOW = 300,
    SFX_MENU_RESULT_CLAPS_MED = 301,
    SFX_MENU_RESULT_CLAPS_HIGH = 302,
    SFX_MENU_SHOP_COINS = 303,
    SFX_MENU_SHOP_EQUIP_CLUB = 304,
    SFX_MENU_SHOP_PURCHASE_CLUB = 305,

    SFX_ANNOUNCER_PERFECT = 400,
    SFX_ANNOUNCER_EXCELLENT = 401,
    SFX_ANNOUNCER_GREAT = 402,
    SFX_ANNOUNCER_GOOD = 403,
    SFX_ANNOUNCER_WEAK = 404,
    SFX_ANNOUNCER_TERRIBLE = 405,
    SFX_ANNOUNCER_RESULT_BAD = 406,
    SFX_ANNOUNCER_RESULT_OK = 407,
    SFX_ANNOUNCER_RESULT_GOOD = 408,
    SFX_ANNOUNCER_RESULT_PERFECT = 409,
    SFX_ANNOUNCER_RESULT_PLUGGED = 410,
    SFX_ANNOUNCER_RESULT_HOLED = 411,
    SFX_ANNOUNCER_RESULT_DUNKED = 412,
    SFX_ANNOUNCER_RESULT_SLAM_DUNKED = 413,
    SFX_ANNOUNCER_RESULT_BOUNCE_OUT = 414,
    SFX_ANNOUNCER_RESULT_BOUNCE_OUT_HOLED = 415,
    SFX_ANNOUNCER_RESULT_CLOSE_CALL = 416,
    SFX_ANNOUNCER_RESULT_TRICK_SHOT = 417,
};

// The exact enumerator name ("SFX_GAME_CHARGE_3"); false, leaving `out` alone, for any other
// text.
bool ParseSoundName(std::string_view text, SoundName& out);
std::string_view ToString(SoundName name);
// Every name, in value order.
const std::vector<SoundName>& AllSoundNames();

}  // namespace Gorsefield
