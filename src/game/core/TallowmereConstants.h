/*
 * Gathers values that other code shares by name: enumerations, scene and animator names, tuning
 * numbers and localization terms. The constants are static constexpr members, fixed at compile
 * time and needing no object; the four deployment functions instead read the settings when called.
 * Many strings have to match names kept outside the code, such as scenes, animator parameters or
 * saved preferences, so editing a literal can break a match while everything still compiles. The
 * preloader takes its scene from here and UIController its animator parameters, while ToString and
 * ParseGameState convert game states to and from text.
 */
#pragma once

#include <cstdint>
#include <string>

#include "engine/math/Color.h"

namespace Tallowmere {

// The game's shared enumerations and its table of constants. Values that a deployment
// supplies (service identifiers, addresses) are read from the settings by the functions at
// the end.
class TallowmereConstants {
public:
    // The numbers do not line up with MenuTypes: Results is 6 here and 1 there, so a plain cast
    // would turn Results into Fanfare. Convert case by case.
    enum class GameStates : std::int32_t {
        Menu = 0,
        Reset = 1,
        Swing = 2,
        Ball = 3,
        Putt = 4,
        Rage = 5,
        Results = 6,
        // Comes last, so a zero-initialised state reads as Menu, not None.
        None = 7,
    };

    enum class SwipeDirection : std::int32_t { Left = 0, Right = 1, Up = 2, Down = 3 };

    // Identity and scenes
    static constexpr const char* APP_VERSION_NUMBER = "1.0.0";
    static constexpr const char* SCENE_MENU = "MainMenu";
    static constexpr const char* SCENE_GAME = "Gameplay";

    // Animator parameters (booleans)
    static constexpr const char* LOADING_TRIGGER = "Loading";
    static constexpr const char* RESET_TRIGGER = "Reset";
    // UIController writes this together with STOP_TRIGGER, as opposites: Show sets Play true and
    // Stop false, Hide the reverse. As booleans they keep their value until written again, so
    // setting one alone could leave both true.
    static constexpr const char* PLAY_TRIGGER = "Play";
    static constexpr const char* STOP_TRIGGER = "Stop";

    // Timings, seconds
    static constexpr float LOADING_SCENE_DELAY = 2.0f;
    static constexpr float RESET_SCENE_DELAY = 1.0f;
    static constexpr float GOLFER_DOWN_SWING_DELAY = 2.0f;
    static constexpr float GOLFER_BALL_HIT_DELAY = 2.0f;
    static constexpr float DIFFICULTY_INCREASE_TIME = 30.0f;
    static constexpr float CAMERA_ZOOM_TIME = 1.0f;
    static constexpr float NETWORK_CHECK_TIMER = 5.0f;

    // Preference keys
    static constexpr const char* MUSIC_SETTINGS_VALUE = "MusicSettings";
    // The stored key differs from the constant's name. Renaming the constant does not touch saved
    // data, but changing the text makes a value saved under the old key unreachable.
    static constexpr const char* SFX_SETTINGS_VALUE = "SoundSettings";
    static constexpr const char* VOICE_OVER_SETTINGS_VALUE = "VoiceSettings";
    static constexpr const char* GAME_LAUNCH_FIRST_TIME = "FirstLaunch";
    static constexpr const char* EVERYPLAY_ENABLED_ANDROID = "EveryplayEnabledAndroid";

    // Units, power and rewards
    static constexpr float METERS_TO_YARDS_INTERNAL = 1.09361f;
    // Not interchangeable with the factor above: a length of 100 becomes 20.95 with this one and
    // 109.361 with the other, about 5.2 times as much.
    static constexpr float METERS_TO_YARDS_EXTRENAL = 0.2095f;
    static constexpr float DEFAULT_CLUB_POWER = 0.25f;
    static constexpr int UPGRADE_BASE_POWER = 25;
    // Multiplying by this can leave a fraction: a distance of 10 gives 12.5, which
    // RoundToIntSaturating turns into 12, since ties go to the even number.
    static constexpr float RESULTS_DISTANCE_COIN_FACTOR = 1.25f;
    static constexpr int ADS_HITS_BEFORE_AD = 5;

    // Physics layers and tags
    static constexpr const char* LAYER_GAMEPLAY = "Gameplay";
    static constexpr const char* LAYER_OBSTACLES = "Obstacles";
    static constexpr const char* LAYER_GROUND = "Ground";
    static constexpr const char* LAYER_KILL_FLOOR = "KillFloor";
    // The tag is singular and LAYER_OBSTACLES plural, so the one text cannot stand in for the
    // other.
    static constexpr const char* TAG_OBSTACLE = "Obstacle";
    static constexpr const char* TAG_GROUND = "Ground";
    static constexpr const char* TAG_GROUND_FLAG = "FlagGround";
    static constexpr const char* TAG_FLAG = "Flag";
    static constexpr const char* TAG_PLAYER = "Player";
    static constexpr const char* TAG_PICKER = "PickerFront";
    static constexpr const char* TAG_BOUNCE_WOW = "BounceWow";

    // Files, folders and name parts
    static constexpr const char* PLAYER_FOLDER_PATH = "Player/";
    static constexpr const char* PRO_SHOP_DATA_PATH = "Resources/";
    static constexpr const char* RESOURCES_FOLDER_PATH = "Assets/Resources/GolfClubs/";
    static constexpr const char* PLAYER_FILE = "Player";
    static constexpr const char* CLUB_FILE = "Club";
    static constexpr const char* FLAG_FILE = "Flags";
    static constexpr const char* TROPHY_FILE = "Trophies";
    static constexpr const char* BALL_TRAILS_FILE = "BallTrails";
    static constexpr const char* BALL_TRAILS_PATH = "BallTrails/";
    static constexpr const char* BALL_PARTICLES = "Particles";
    static constexpr const char* BALL_FILE = "Data/Ball";
    static constexpr const char* DAILY_REWARDS_FILE = "Data/DailyRewards";
    static constexpr const char* QUESTS_FILE = "Data/Quests";
    // Extensions carry their dot, and the Data names carry a folder but no extension, so
    // QUESTS_FILE and XML_EXTENSION join into Data/Quests.xml with nothing added between them.
    static constexpr const char* XML_EXTENSION = ".xml";
    static constexpr const char* PNG_EXTENSION = ".png";
    static constexpr const char* JPG_EXTENSION = ".jpg";
    static constexpr const char* BYTE_EXTENSION = ".byte";
    static constexpr const char* MONTH_SUFFIX = "_MONTH";
    static constexpr const char* QUEST_PREFIX = "QUEST_";
    static constexpr const char* SFX_GAME_CHARGE = "SFX_GAME_CHARGE_";

    // Player data and progression
    static constexpr int TROPHIES_NUMBER_OF_TIERS = 4;
    static constexpr const char* CURRENCY_NORMAL = "Coins";
    static constexpr const char* DATA_LONGEST_DRIVE = "LongDrive";
    static constexpr int CLUB_DATA_STARTER_LEVEL = 1;
    static constexpr const char* CLUB_DATA_HIDDEN = "????";
    // Counting both ends, 0 to 5 is six levels but five upgrades, so a table indexed by level
    // needs six entries and one indexed by upgrade step needs five.
    static constexpr int UPGRADE_MAX_LEVEL = 5;
    static constexpr int UPGRADE_MIN_LEVEL = 0;
    static constexpr float UPGRADE_PICKER_FREQUENCY = 0.1f;
    static constexpr float UPGRADE_PICKER_EXPLOSION = 1.0f;
    static constexpr float UPGARDE_FLAG_FREQUENCY = 25.0f;
    static constexpr int UPGRADE_FLAG_REWARD = 20;
    static constexpr float PICKER_DEFAULT_EXPLOSION_MOD = 2.0f;
    static constexpr float PICKER_MIN_DISTANCE = 200.0f;

    // Course flags
    static constexpr int GAMEPLAY_DEFAULT_FLAGS = 2;
    static constexpr int GAMEPLAY_DEFAULT_MAX_PIECES_EXTRA_FLAG = 15;
    static constexpr float RAINBOW_FLAG_MIN_DISTANCE = 500.0f;
    static constexpr float FLAG_DISTANCE_BASE = 500.0f;
    static constexpr float FLAG_DISTANCE_VARIANCE = 15.0f;

    // Power meter
    static constexpr int POWER_METER_MAX_STAGES = 7;
    static constexpr int POWER_METER_MAX_STRAIGHT_STAGES = 7;
    // Stepping from 0.5 by 0.75 reaches 6.5 after eight steps and 7.25 after nine, so it never
    // lands on METER_MAX_SPEED. Code that steps this way needs a clamp, as a test for equality
    // with the maximum would not hold.
    static constexpr float METER_MIN_SPEED = 0.5f;
    static constexpr float METER_MAX_SPEED = 7.0f;
    static constexpr float METER_SPEED_INCREMENT = 0.75f;
    static constexpr float METER_CLUB_ACCURACY_MOD = 0.2f;
    static constexpr float METER_LAUNCH_MODIFIER = 20.0f;
    static constexpr float METER_PERFECT_MODIFIER = 1.5f;
    // Five limits in rising order, so the smallest has to be tested first: a difference of 0.2 is
    // under the limits for good, ok and bad alike, and only that order picks good.
    static constexpr float METER_PERFECT_DIFF = 0.03f;
    static constexpr float METER_AWESOME_DIFF = 0.1f;
    static constexpr float METER_GOOD_DIFF = 0.25f;
    static constexpr float METER_OK_DIFF = 0.35f;
    static constexpr float METER_BAD_DIFF = 0.5f;

    // Ball, lanes and camera
    static constexpr int BALL_MAXIMUM_LANE = 3;
    // From -3 to 3, counting both ends and the centre 0, there are seven lanes. Subtracting this
    // minimum turns a lane into an index from 0 to 6: lane -3 gives 0 and lane 2 gives 5.
    static constexpr int BALL_MINIMUM_LANE = -3;
    static constexpr int BALL_MINIMUM_NUMBER_OF_LANES = 3;
    static constexpr float BALL_POWER_LOSS_RATE = 100.0f;
    static constexpr float BALL_MAXIMUM_ANIM_SPEED = 10.0f;
    // Above zero, so a speed clamped to this range neither stops the animation nor runs it
    // backwards.
    static constexpr float BALL_MINIMUM_ANIM_SPEED = 0.1f;
    static constexpr float BALL_SPEED_POWER_BASE = 1000000.0f;
    // Lies outside the 1 to 20 range that follows: clamping it there would turn 35 into 20.
    static constexpr float BALL_PERFECT_LAUNCH_ANGLE = 35.0f;
    static constexpr float BALL_MIN_LAUNCH_ANGLE = 1.0f;
    static constexpr float BALL_MAX_LAUNCH_ANGLE = 20.0f;
    static constexpr float BALL_STOP_VELOCITIY = 0.25f;
    // Equal to BALL_MIN_VELOCITY_Y, so a slam passes a clamp to the vertical range unchanged.
    // Raising that minimum to -60 would cut the slam to -60 as well.
    static constexpr float BALL_SLAM_VELOCITY = -100.0f;
    static constexpr float BALL_CLOSE_CALL_DISTANCE = 10.0f;
    static constexpr float BALL_PLUG_MAGNITUDE = 60.0f;
    static constexpr float BALL_FIRE_MIN_MAGNITUDE = 30.0f;
    static constexpr float BALL_MIN_VELOCITY_X = -1320.0f;
    static constexpr float BALL_MAX_VELOCITY_X = 1320.0f;
    // The vertical range is lopsided, 100 down and 60 up, while the horizontal one is symmetric. A
    // clamp therefore needs both vertical bounds; one limit on the absolute value would not do.
    static constexpr float BALL_MIN_VELOCITY_Y = -100.0f;
    static constexpr float BALL_MAX_VELOCITY_Y = 60.0f;
    static constexpr float OFF_SCREEN_MOD = 2.0f;
    static constexpr float ENEMY_BASE_SPEED = 2.0f;
    static constexpr float CAMERA_X_OFFSET = -50.0f;

    // Online services
    static constexpr const char* AUTH_PROVIDER_FACEBOOK = "facebook.com";
    static constexpr const char* AUTH_PROVIDER_GOOGLE = "google.com";
    static constexpr const char* AUTH_PROVIDER_TWITTER = "twitter.com";
    // The identifier Firebase Authentication uses for email sign-in, not a credential. Unlike the
    // other three it is not a domain name.
    static constexpr const char* AUTH_PROVIDER_EMAIL = "password";
    static constexpr const char* SERVER_URL_SUFFIX = "/o/";
    static constexpr const char* SERVER_PREFIX = "gs://";
    static constexpr int NETWORK_ATTEMPT_COUNT = 5;

    // Deployment settings
    static std::string ADS_GAME_ID();
    // These are functions because the value comes from the settings at run time. Each call reads
    // it again and returns its own string, so keep that string in a variable before holding a
    // c_str pointer into it.
    static std::string AUTH_GOOGLE_CLIENT_ID();
    static std::string SERVER_URL_PREFIX();
    static std::string SERVER_DEFAULT();

    // Localization terms: fanfare
    static constexpr const char* FANFARE_TERRIBLE = "FANFARE_TERRIBLE";
    // Terms are lookup keys, not text for the player. They are plain const char pointers, so ==
    // between two of them compares addresses; wrap one in std::string_view to compare the text.
    static constexpr const char* FANFARE_BAD = "FANFARE_BAD";
    static constexpr const char* FANFARE_OK = "FANFARE_OK";
    static constexpr const char* FANFARE_GOOD = "FANFARE_GOOD";
    static constexpr const char* FANFARE_AWESOME = "FANFARE_AWESOME";
    static constexpr const char* FANFARE_PERFECT = "FANFARE_PERFECT";
    // Ball outcome
    static constexpr const char* BALL_STATE_NORMAL = "BALL_STATE_NORMAL";
    static constexpr const char* BALL_STATE_PLUGGED = "BALL_STATE_PLUGGED";
    static constexpr const char* BALL_STATE_HOLED = "BALL_STATE_HOLED";
    static constexpr const char* BALL_STATE_DUNKED = "BALL_STATE_DUNKED";
    static constexpr const char* BALL_STATE_SLAM_DUNKED = "BALL_STATE_SLAM_DUNKED";
    static constexpr const char* BALL_STATE_BOUNCE_OUT = "BALL_STATE_BOUNCE_OUT";
    // Starts with the whole of BALL_STATE_BOUNCE_OUT, so a prefix test would confuse the two;
    // compare full terms.
    static constexpr const char* BALL_STATE_BOUNCE_OUT_HOLED = "BALL_STATE_BOUNCE_OUT_HOLED";
    static constexpr const char* BALL_STATE_TRICK_SHOT = "BALL_STATE_TRICK_SHOT";
    static constexpr const char* BALL_STATE_CLOSE_CALL = "BALL_STATE_CLOSE_CALL";
    static constexpr const char* BALL_RESULT_PERFECT = "BALL_RESULT_PERFECT";
    static constexpr const char* BALL_RESULT_GOOD = "BALL_RESULT_GOOD";
    static constexpr const char* BALL_RESULT_OK = "BALL_RESULT_OK";
    static constexpr const char* BALL_RESULT_BAD = "BALL_RESULT_BAD";
    // Shop
    static constexpr const char* MENU_SHOP_EQUIPPED = "MENU_SHOP_EQUIPPED";
    static constexpr const char* MENU_SHOP_EQUIP = "MENU_SHOP_EQUIP";
    static constexpr const char* MENU_SHOP_UPGRADES_SLAM_TITLE = "MENU_SHOP_UPGRADES_SLAM_TITLE";
    static constexpr const char* MENU_SHOP_UPGRADES_SLAM_DESCRIPTION =
        "MENU_SHOP_UPGRADES_SLAM_DESCRIPTION";
    static constexpr const char* MENU_SHOP_UPGRADES_PICKER_TITLE =
        "MENU_SHOP_UPGRADES_PICKER_TITLE";
    static constexpr const char* MENU_SHOP_UPGRADES_PICKER_DESCRIPTION =
        "MENU_SHOP_UPGRADES_PICKER_DESCRIPTION";
    static constexpr const char* MENU_SHOP_UPGRADES_BOOM_TITLE = "MENU_SHOP_UPGRADES_BOOM_TITLE";
    static constexpr const char* MENU_SHOP_UPGRADES_BOOM_DESCRIPTION =
        "MENU_SHOP_UPGRADES_BOOM_DESCRIPTION";
    static constexpr const char* MENU_SHOP_UPGRADES_FLAG_TITLE = "MENU_SHOP_UPGRADES_FLAG_TITLE";
    static constexpr const char* MENU_SHOP_UPGRADES_FLAG_DESCRIPTION =
        "MENU_SHOP_UPGRADES_FLAG_DESCRIPTION";
    static constexpr const char* MENU_SHOP_UPGRADES_REWARD_TITLE =
        "MENU_SHOP_UPGRADES_REWARD_TITLE";
    static constexpr const char* MENU_SHOP_UPGRADES_REWARD_DESCRIPTION =
        "MENU_SHOP_UPGRADES_REWARD_DESCRIPTION";
    static constexpr const char* MENU_SHOP_UPGRADES_STRENGTH_TITLE =
        "MENU_SHOP_UPGRADES_STRENGTH_TITLE";
    static constexpr const char* MENU_SHOP_UPGRADES_STRENGTH_DESCRIPTION =
        "MENU_SHOP_UPGRADES_STRENGTH_DESCRIPTION";
    // Bonus rewards
    static constexpr const char* MENU_REWARDS_RAINBOW_DESCRIPTION =
        "MENU_REWARDS_RAINBOW_DESCRIPTION";
    static constexpr const char* MENU_REWARDS_COINS_DESCRIPTION = "MENU_REWARDS_COINS_DESCRIPTION";
    static constexpr const char* MENU_REWARDS_MASCOT_DESCRIPTION =
        "MENU_REWARDS_MASCOT_DESCRIPTION";
    // Settings
    static constexpr const char* MENU_SETTINGS_CLEAR_DATA_00 = "MENU_SETTINGS_CLEAR_DATA_00";
    static constexpr const char* MENU_SETTINGS_CLEAR_DATA_01 = "MENU_SETTINGS_CLEAR_DATA_01";
    static constexpr const char* MENU_SETTINGS_CLEAR_DATA_02 = "MENU_SETTINGS_CLEAR_DATA_02";
    static constexpr const char* MENU_SETTINGS_CLEAR_DATA_03 = "MENU_SETTINGS_CLEAR_DATA_03";
    static constexpr const char* MENU_SETTINGS_CLEAR_DATA_04 = "MENU_SETTINGS_CLEAR_DATA_04";
    // Holds the same text as MENU_SETTINGS_LINK_DESCRIPTION, so both lead to one translation and
    // code looking at the text cannot tell them apart.
    static constexpr const char* MENU_SETTINGS_LINK_DEFAULT = "MENU_SETTINGS_LINK_DESCRIPTION";
    static constexpr const char* MENU_SETTINGS_LINK_SUCCESS = "MENU_SETTINGS_LINK_SUCCESSFUL";
    static constexpr const char* MENU_SETTINGS_LINK_FAILURE = "MENU_SETTINGS_LINK_FAILURE";
    static constexpr const char* MENU_SETTINGS_LINK_NO_CONNECTION =
        "MENU_SETTINGS_LINK_NO_CONNECTION";
    static constexpr const char* MENU_SETTINGS_LINK_DESCRIPTION = "MENU_SETTINGS_LINK_DESCRIPTION";
    static constexpr const char* MENU_SETTINGS_LINK_LOGIN_DESCRIPTION =
        "MENU_SETTINGS_LINK_LOGIN_DESCRIPTION";
    static constexpr const char* MENU_SETTINGS_LINK_LOGIN_SUCCESSFUL =
        "MENU_SETTINGS_LINK_LOGIN_SUCCESSFUL";
    static constexpr const char* MENU_SETTINGS_LINK_MAIN_DESCRIPTION =
        "MENU_SETTINGS_LINK_MAIN_DESCRIPTION";
    static constexpr const char* MENU_SETTINGS_LINK_AUTHENTICATING =
        "MENU_SETTINGS_LINK_AUTHENTICATING";
    // Sign-in errors
    static constexpr const char* LOGIN_ERROR_DEFAULT = "LOGIN_ERROR_DEFAULT";
    static constexpr const char* LOGIN_ERROR_EMAIL_EXISTS = "LOGIN_ERROR_EMAIL_EXISTS";
    static constexpr const char* LOGIN_ERROR_INCORRECT = "LOGIN_ERROR_INCORRECT";
    static constexpr const char* LOGIN_ERROR_EMAIL = "LOGIN_ERROR_EMAIL";
    static constexpr const char* LOGIN_ERROR_EMPTY = "LOGIN_ERROR_EMPTY";
    static constexpr const char* LOGIN_ERROR_PASSWORD_UPPERCASE = "LOGIN_ERROR_PASSWORD_UPPERCASE";
    static constexpr const char* LOGIN_ERROR_PASSWORD_NUMBER = "LOGIN_ERROR_PASSWORD_NUMBER";
    static constexpr const char* LOGIN_ERROR_PASSWORD_LENGTH = "LOGIN_ERROR_PASSWORD_LENGTH";
    static constexpr const char* LOGIN_ERROR_CONFIRM_PASSWORD = "LOGIN_ERROR_CONFIRM_PASSWORD";
    static constexpr const char* LOGIN_ERROR_USERNAME_LENGTH = "LOGIN_ERROR_USERNAME_LENGTH";
    static constexpr const char* LOGIN_ERROR_LOADING_ERROR = "LOGIN_ERROR_LOADING_ERROR";
    static constexpr const char* LOGIN_ERROR_CANCEL = "LOGIN_ERROR_CANCEL";
    static constexpr const char* LOGIN_ERROR_ALREADY_USE = "LOGIN_ERROR_ALREADY_USE";
    static constexpr const char* LOGIN_ERROR_ALREADY_LINKED = "LOGIN_ERROR_ALREADY_LINKED";
    static constexpr const char* LOGIN_ERROR_DIFFERENT_EMAIL = "LOGIN_ERROR_DIFFERENT_EMAIL";

    // Colours: whole 8-bit channels over 255
    static constexpr Engine::Color COIN_COLOUR_BRONZE{1.0f, 90.0f / 255.0f, 0.0f, 1.0f};
    // Float division keeps the fraction: 192.0f / 255.0f is about 0.753, where the whole numbers
    // 192 / 255 would give 0.
    static constexpr Engine::Color COIN_COLOUR_SILVER{0.0f, 192.0f / 255.0f, 1.0f, 1.0f};
    static constexpr Engine::Color COIN_COLOUR_GOLD{1.0f, 1.0f, 0.0f, 1.0f};
    static constexpr Engine::Color BACKGROUND_EVEN_GREEN{143.0f / 255.0f, 203.0f / 255.0f,
                                                         45.0f / 255.0f, 1.0f};
    static constexpr Engine::Color BACKGROUND_ODD_GREEN{92.0f / 255.0f, 125.0f / 255.0f,
                                                        40.0f / 255.0f, 1.0f};
};

// Names of the states as the harness and logs write them.
const char* ToString(TallowmereConstants::GameStates state);
// Writes to state only when it returns true, so a caller has to check the result or set state
// beforehand. None is an ordinary name here and parses with true.
bool ParseGameState(std::string_view text, TallowmereConstants::GameStates& state);

}  // namespace Tallowmere
