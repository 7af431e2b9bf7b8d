/*
 * Holds the arithmetic of a swing as functions without state: how a club's power splits into
 * stages, what a stop earns or loses, and how the needle speeds up and moves. Results depend only
 * on the arguments and the game constants, so the meter and the player code can call them in any
 * order.
 */
#include "game/swing/PowerFormulas.h"

#include <cmath>

#include "engine/animation/Easing.h"
#include "engine/math/Mathf.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield::PowerFormulas {

using Tallowmere::TallowmereConstants;

namespace {
// Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
int Round(double v) {
    return static_cast<int>(std::nearbyint(v));
}
}  // namespace

// Each halving starts from the already rounded value and goes in at the front. Club power 100 with
// 3 stages gives 50, 25 and 12 (from 12.5), returned as 12, 25, 50; with one stage it gives 75.
std::vector<int> StagePowers(int clubPower, int stages) {
    if (stages < 2) return {Round(clubPower * 0.75)};
    std::vector<int> powers;
    int a = clubPower;
    for (int i = 0; i < stages; ++i) {
        a = Round(a * 0.5);
        powers.insert(powers.begin(), a);
    }
    return powers;
}

int GolferBasePower(int clubPower, int basePowerLevel) {
    return Round(clubPower * TallowmereConstants::DEFAULT_CLUB_POWER) +
           TallowmereConstants::UPGRADE_BASE_POWER * basePowerLevel;
}

// The per-stage bonus is multiplied by the stage count before rounding, so it is rounded once, not
// stage by stage.
int GolferMaxPower(int clubPower, int stages, int basePowerLevel) {
    return GolferBasePower(clubPower, basePowerLevel) +
           Round(clubPower * TallowmereConstants::DEFAULT_CLUB_POWER * stages) +
           Round(clubPower * 0.75);
}

int GolferMaxYards(int clubPower, int stages, int basePowerLevel) {
    return ToYards(static_cast<float>(GolferMaxPower(clubPower, stages, basePowerLevel)));
}

int ToYards(float power) {
    return Round(power * TallowmereConstants::METERS_TO_YARDS_INTERNAL);
}

StopResult EvaluateStop(float stopValue, float targetValue, int clubPower, int stagePower,
                        float perfectDiff) {
    StopResult r;
    r.diff = stopValue - targetValue;
    r.perfect = std::fabs(r.diff) <= perfectDiff;
    int perfectPower = 0;
    if (r.perfect) {
        // Cleared before `error` is taken, so a perfect stop earns the full stage power plus the
        // bonus, misses nothing and leaves the angle alone. An imperfect error of 0.25 on a stage
        // of 40 adds 30.
        r.diff = 0.0f;
        perfectPower = Round(clubPower * TallowmereConstants::DEFAULT_CLUB_POWER);
    }
    const float error = std::fabs(r.diff);
    r.countsAsBad = error <= TallowmereConstants::METER_BAD_DIFF;
    const float bonusPower = clubPower * TallowmereConstants::DEFAULT_CLUB_POWER;
    r.addedPower = Round((1.0f - error) * stagePower + perfectPower);
    r.missedPower = Round(error * (stagePower + Round(bonusPower)));
    r.angle = error * -TallowmereConstants::METER_LAUNCH_MODIFIER;
    return r;
}

// Accuracy 1 leaves the increase whole, because the club term is scaled by accuracy minus one.
float NextNeedleSpeed(float speed, float increase, int clubAccuracy) {
    return Engine::Mathf::Clamp(
        speed + increase -
            TallowmereConstants::METER_CLUB_ACCURACY_MOD * static_cast<float>(clubAccuracy - 1),
        TallowmereConstants::METER_MIN_SPEED, TallowmereConstants::METER_MAX_SPEED);
}

// Time 3 at speed 0.5 gives 1.5, which folds back to 0.5 on the return sweep.
float NeedleValue(double time, float speed) {
    return Engine::Easing::CubicInOut(
        Engine::Mathf::PingPong(static_cast<float>(time * speed), 1.0f));
}

}  // namespace Gorsefield::PowerFormulas
