/*
 * Holds the rules that turn a meter stop or a ball's rest into a word, an announcer line and a
 * colour. The functions keep no state. For the meter, LevelForDiff yields a grade that
 * SoundForLevel and FanfareTerm translate separately. For the ball, PowerRatio feeds TermForResult
 * and ColorForResult, and the resulting word is the key by which SoundForTerm finds its line.
 */
#include "game/menus/FanfareGrades.h"

#include <array>
#include <utility>

#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

// Tested from the tightest limit to the loosest, so the first match is the best grade; this relies
// on the limits rising in that order. A stop exactly on a limit gets the better grade. The diff
// has to be a distance without sign, since a negative one would pass the first test and read as
// perfect.
FanfareLevels LevelForDiff(float diff) {
    if (diff <= TallowmereConstants::METER_PERFECT_DIFF) return FanfareLevels::FANFARE_PERFECT;
    if (diff <= TallowmereConstants::METER_AWESOME_DIFF) return FanfareLevels::FANFARE_AWESOME;
    if (diff <= TallowmereConstants::METER_GOOD_DIFF) return FanfareLevels::FANFARE_GOOD;
    if (diff <= TallowmereConstants::METER_OK_DIFF) return FanfareLevels::FANFARE_OK;
    if (diff <= TallowmereConstants::METER_BAD_DIFF) return FanfareLevels::FANFARE_BAD;
    return FanfareLevels::FANFARE_TERRIBLE;
}

// The sound names do not run parallel to the grade names: GOOD plays the GREAT line and OK plays
// the GOOD line, so match them by case and not by name.
SoundName SoundForLevel(FanfareLevels level) {
    switch (level) {
        case FanfareLevels::FANFARE_PERFECT:
            return SoundName::SFX_ANNOUNCER_PERFECT;
        case FanfareLevels::FANFARE_AWESOME:
            return SoundName::SFX_ANNOUNCER_EXCELLENT;
        case FanfareLevels::FANFARE_GOOD:
            return SoundName::SFX_ANNOUNCER_GREAT;
        case FanfareLevels::FANFARE_OK:
            return SoundName::SFX_ANNOUNCER_GOOD;
        case FanfareLevels::FANFARE_BAD:
            return SoundName::SFX_ANNOUNCER_WEAK;
        // Leaves the switch to share the final return with values outside the enum.
        case FanfareLevels::FANFARE_TERRIBLE:
            break;
    }
    return SoundName::SFX_ANNOUNCER_TERRIBLE;
}

std::string FanfareTerm(FanfareLevels level) {
    switch (level) {
        case FanfareLevels::FANFARE_TERRIBLE:
            return TallowmereConstants::FANFARE_TERRIBLE;
        case FanfareLevels::FANFARE_BAD:
            return TallowmereConstants::FANFARE_BAD;
        case FanfareLevels::FANFARE_OK:
            return TallowmereConstants::FANFARE_OK;
        case FanfareLevels::FANFARE_GOOD:
            return TallowmereConstants::FANFARE_GOOD;
        case FanfareLevels::FANFARE_AWESOME:
            return TallowmereConstants::FANFARE_AWESOME;
        case FanfareLevels::FANFARE_PERFECT:
            return TallowmereConstants::FANFARE_PERFECT;
    }
    return TallowmereConstants::FANFARE_OK;
}

float PowerRatio(int ballPower, int clubPower) {
    // A club of no power would divide by zero; the drive then counts as having none.
    if (clubPower <= 0) return 0.0f;
    // Cast before dividing, as whole numbers would turn 3 / 4 into 0. The result is not capped:
    // 120 over 100 gives 1.2, which still grades as perfect.
    return static_cast<float>(ballPower) / static_cast<float>(clubPower);
}

// Each limit belongs to the better word: 0.8 is good, 0.79 is OK, 0.5 is OK and 0.49 is bad.
// ColorForResult repeats the 0.8 and 0.5 limits, so change them together or word and colour will
// disagree.
std::string TermForPower(float ratio) {
    if (ratio >= 1.0f) return TallowmereConstants::BALL_RESULT_PERFECT;
    if (ratio >= 0.8f) return TallowmereConstants::BALL_RESULT_GOOD;
    if (ratio >= 0.5f) return TallowmereConstants::BALL_RESULT_OK;
    return TallowmereConstants::BALL_RESULT_BAD;
}

std::string TermForResult(BallStoppedState state, float ratio) {
    switch (state) {
        // An ordinary stop leaves the switch for the power's word; the other outcomes ignore the
        // ratio.
        case BallStoppedState::normal:
            break;
        case BallStoppedState::plugged:
            return TallowmereConstants::BALL_STATE_PLUGGED;
        case BallStoppedState::holed:
            return TallowmereConstants::BALL_STATE_HOLED;
        case BallStoppedState::dunked:
            return TallowmereConstants::BALL_STATE_DUNKED;
        case BallStoppedState::slamDunked:
            return TallowmereConstants::BALL_STATE_SLAM_DUNKED;
        case BallStoppedState::bounceOut:
            return TallowmereConstants::BALL_STATE_BOUNCE_OUT;
        case BallStoppedState::trickShot:
            return TallowmereConstants::BALL_STATE_TRICK_SHOT;
        case BallStoppedState::bounceOutHoled:
            return TallowmereConstants::BALL_STATE_BOUNCE_OUT_HOLED;
        case BallStoppedState::closeCall:
            return TallowmereConstants::BALL_STATE_CLOSE_CALL;
    }
    return TermForPower(ratio);
}

std::optional<SoundName> SoundForTerm(std::string_view term) {
    using C = TallowmereConstants;
    // The 12 has to match the number of rows: more rows do not compile, and fewer leave blank
    // pairs at the end. Meter grades are not listed, as their sounds come from SoundForLevel.
    static constexpr std::array<std::pair<std::string_view, SoundName>, 12> kLines{{
        {C::BALL_RESULT_PERFECT, SoundName::SFX_ANNOUNCER_RESULT_PERFECT},
        {C::BALL_RESULT_GOOD, SoundName::SFX_ANNOUNCER_RESULT_GOOD},
        {C::BALL_RESULT_OK, SoundName::SFX_ANNOUNCER_RESULT_OK},
        {C::BALL_RESULT_BAD, SoundName::SFX_ANNOUNCER_RESULT_BAD},
        {C::BALL_STATE_BOUNCE_OUT, SoundName::SFX_ANNOUNCER_RESULT_BOUNCE_OUT},
        {C::BALL_STATE_BOUNCE_OUT_HOLED, SoundName::SFX_ANNOUNCER_RESULT_BOUNCE_OUT_HOLED},
        {C::BALL_STATE_CLOSE_CALL, SoundName::SFX_ANNOUNCER_RESULT_CLOSE_CALL},
        {C::BALL_STATE_DUNKED, SoundName::SFX_ANNOUNCER_RESULT_DUNKED},
        {C::BALL_STATE_HOLED, SoundName::SFX_ANNOUNCER_RESULT_HOLED},
        {C::BALL_STATE_PLUGGED, SoundName::SFX_ANNOUNCER_RESULT_PLUGGED},
        {C::BALL_STATE_SLAM_DUNKED, SoundName::SFX_ANNOUNCER_RESULT_SLAM_DUNKED},
        {C::BALL_STATE_TRICK_SHOT, SoundName::SFX_ANNOUNCER_RESULT_TRICK_SHOT},
    }};
    if (term.empty()) return std::nullopt;
    // Words are compared by content, and the first match wins.
    for (const auto& [word, sound] : kLines)
        if (word == term) return sound;
    return std::nullopt;
}

Engine::Color ColorForResult(BallStoppedState state, float ratio) {
    const Engine::Color green{0.0f, 1.0f, 0.0f, 1.0f};
    const Engine::Color yellow{1.0f, 235.0f / 255.0f, 4.0f / 255.0f, 1.0f};
    const Engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    const Engine::Color lightBlue{8.0f / 255.0f, 235.0f / 255.0f, 1.0f, 1.0f};
    switch (state) {
        case BallStoppedState::normal:
            // Perfect and good power share green, OK power is yellow and the rest is red.
            if (ratio >= 0.8f) return green;
            if (ratio >= 0.5f) return yellow;
            return red;
        case BallStoppedState::plugged:
            return red;
        // A state added to the enum later would land here and show light blue until it gets a case
        // of its own.
        default:
            return lightBlue;
    }
}

}  // namespace Gorsefield
