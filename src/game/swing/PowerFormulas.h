#pragma once

#include <vector>

#include "game/core/TallowmereConstants.h"

// The numbers of a swing: stage powers, stop evaluation, needle speed and motion, and the
// golfer's base and maximum power. Power is in whole power units; "round" is half-to-even.
namespace Gorsefield::PowerFormulas {

// One stage: three quarters of the club power. More: halving from the club power, the last
// stage strongest, each earlier one about half the next.
std::vector<int> StagePowers(int clubPower, int stages);

int GolferBasePower(int clubPower, int basePowerLevel);
int GolferMaxPower(int clubPower, int stages, int basePowerLevel);
int GolferMaxYards(int clubPower, int stages, int basePowerLevel);

struct StopResult {
    float diff = 0.0f;         // stop error, 0 for a perfect stop
    bool perfect = false;      // within the perfect range
    bool countsAsBad = false;  // within the bad-stop bound (perfect stops included)
    int addedPower = 0;
    int missedPower = 0;
    float angle = 0.0f;  // launch-angle change in degrees, 0 or negative
};
// A stop at `stopValue` against a target at `targetValue` (both fractions of the arc); a stop
// within `perfectDiff` of it is perfect (assist mode widens it).
StopResult EvaluateStop(float stopValue, float targetValue, int clubPower, int stagePower,
                        float perfectDiff = Tallowmere::TallowmereConstants::METER_PERFECT_DIFF);

// The needle's speed at the start of a stage: it keeps growing from stage to stage.
float NextNeedleSpeed(float speed, float increase, int clubAccuracy);
// Where the needle is at game time `time` (seconds since start) sweeping at `speed`.
float NeedleValue(double time, float speed);

// Yards of the flag meter: power units to internal yards, rounded.
int ToYards(float power);

}  // namespace Gorsefield::PowerFormulas
