/*
 * Fixes the swing's arithmetic to worked numbers: how a club's power is split over its stages,
 * what a stop pays and misses, and how fast and where the needle moves. The functions are called
 * directly, with no runtime or scene. The meter and whole-round tests take some of their expected
 * values from the same functions, so the numbers themselves are held here.
 */
#include "game/swing/PowerFormulas.h"

#include <gtest/gtest.h>

namespace Gorsefield::PowerFormulas {
namespace {

TEST(PowerFormulas, StagePowersHalveTowardsTheFirstStageWithTiesToEven) {
    // A single stage is worth three quarters of the club. With more stages the last is worth half
    // the club and the ones before it halve in turn: 50, 25, then 12.5, which rounds to 12. Zero
    // stages count as one.
    EXPECT_EQ(StagePowers(100, 1), std::vector<int>{75});
    EXPECT_EQ(StagePowers(100, 0), std::vector<int>{75});
    EXPECT_EQ(StagePowers(100, 3), (std::vector<int>{12, 25, 50}));
    EXPECT_EQ(StagePowers(10, 2), (std::vector<int>{2, 5}));  // 5 halved is 2.5, which rounds to 2
    EXPECT_EQ(StagePowers(1000, 7).size(), 7u);
}

TEST(PowerFormulas, StopEvaluation) {
    struct Case {
        const char* what;
        float stop, target;
        int clubPower, stagePower;
        bool perfect;
        int added, missed;
        float angle;
    };
    // A miss pays the stage power times one minus the error, and loses the error times what a
    // perfect stop would pay. At 0.2 off: 0.8 x 75 = 60 added, 0.2 x 100 = 20 missed, angle -20 x
    // 0.2 = -4.
    const Case cases[] = {
        {"perfect one-stage stop", 0.5f, 0.5f, 100, 75, true, 100, 0, 0.0f},
        {"0.2 off", 0.7f, 0.5f, 100, 75, false, 60, 20, -4.0f},
        {"0.03 off is perfect", 0.53f, 0.5f, 100, 75, true, 100, 0, 0.0f},
        {"0.031 off is not", 0.531f, 0.5f, 100, 75, false, 73, 3, -0.62f},
        {"early stops count the same", 0.3f, 0.5f, 100, 75, false, 60, 20, -4.0f},
        // A three-stage club of 700 (stages 88, 175, 350): the bonus is a quarter of the club.
        {"first of three, perfect", 0.41f, 0.4f, 700, 88, true, 263, 0, 0.0f},
        {"first of three, 0.1 off", 0.5f, 0.4f, 700, 88, false, 79, 26, -2.0f},
        // 0.75 × 350 is 262.5, which rounds to the even 262.
        {"last of three, 0.25 off", 0.65f, 0.9f, 700, 350, false, 262, 131, -5.0f},
    };
    for (const Case& c : cases) {
        const StopResult r = EvaluateStop(c.stop, c.target, c.clubPower, c.stagePower);
        EXPECT_EQ(r.perfect, c.perfect) << c.what;
        EXPECT_EQ(r.addedPower, c.added) << c.what;
        EXPECT_EQ(r.missedPower, c.missed) << c.what;
        EXPECT_NEAR(r.angle, c.angle, 1e-4) << c.what;
        // True for the perfect stops as well: the flag goes by the size of the error, not by
        // whether the stop was perfect.
        EXPECT_TRUE(r.countsAsBad) << c.what;
    }
    EXPECT_FALSE(EvaluateStop(0.95f, 0.3f, 100, 75).countsAsBad);  // beyond 0.5 off
}

TEST(PowerFormulas, NeedleSpeedGrowsByStageLessTheAccuracyTermWithinItsClamp) {
    float speed = 0.0f;
    for (float expected : {0.75f, 1.5f, 2.25f}) {
        speed = NextNeedleSpeed(speed, 0.75f, 1);
        EXPECT_FLOAT_EQ(speed, expected);
    }
    speed = 0.0f;
    // At accuracy 5 the lower clamp holds the speed at 0.5, whether it comes from 0 or from 0.5.
    for (int stage = 0; stage < 3; ++stage) {
        speed = NextNeedleSpeed(speed, 0.75f, 5);
        EXPECT_FLOAT_EQ(speed, 0.5f);
    }
    // 6.9 + 0.75 is 7.65, which the upper clamp cuts to 7.
    EXPECT_FLOAT_EQ(NextNeedleSpeed(6.9f, 0.75f, 1), 7.0f);
}

TEST(PowerFormulas, NeedleSweepsWithAnEasedPingPong) {
    EXPECT_FLOAT_EQ(NeedleValue(0.0, 1.0f), 0.0f);
    EXPECT_FLOAT_EQ(NeedleValue(0.5, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(NeedleValue(1.0, 1.0f), 1.0f);
    EXPECT_FLOAT_EQ(NeedleValue(1.5, 1.0f), 0.5f);
    EXPECT_FLOAT_EQ(NeedleValue(0.25, 1.0f), 0.0625f);  // 0.5 * (0.5)^3
}

TEST(PowerFormulas, GolferBaseAndMaximumPower) {
    EXPECT_EQ(GolferBasePower(100, 2), 75);
    EXPECT_EQ(GolferMaxPower(100, 3, 2), 225);
    EXPECT_EQ(GolferMaxYards(100, 3, 2), 246);
    EXPECT_EQ(GolferBasePower(100, 0), 25);
}

}  // namespace
}  // namespace Gorsefield::PowerFormulas
