#include "engine/animation/Easing.h"

#include <gtest/gtest.h>

#include <cmath>

namespace Engine {
namespace {

using Easing::Ease;

TEST(Easing, ValuesAtStartMiddleAndEnd) {
    struct Case {
        Ease ease;
        float at0, atHalf, at1;
    };
    const Case cases[] = {
        {Ease::Linear, 0.0f, 0.5f, 1.0f},
        {Ease::CubicIn, 0.0f, 0.125f, 1.0f},
        {Ease::CubicOut, 0.0f, 0.875f, 1.0f},
        {Ease::CubicInOut, 0.0f, 0.5f, 1.0f},
        {Ease::ExpoOut, 0.0f, 1.0f - 1.0f / 32.0f, 1.0f},
        {Ease::ExpoInOut, 0.0f, 0.5f, 1.0f},
        {Ease::BounceOut, 0.0f, 0.765625f, 1.0f},
        {Ease::Step, 0.0f, 0.0f, 1.0f},
    };
    for (const Case& c : cases) {
        const int id = static_cast<int>(c.ease);
        // The ends are exact: a finished ease must land on its target, not next to it.
        EXPECT_EQ(Easing::Evaluate(c.ease, 0.0f), c.at0) << id;
        EXPECT_NEAR(Easing::Evaluate(c.ease, 0.5f), c.atHalf, 1e-6f) << id;
        EXPECT_EQ(Easing::Evaluate(c.ease, 1.0f), c.at1) << id;
        // Progress outside 0..1 is held at the ends.
        EXPECT_EQ(Easing::Evaluate(c.ease, -0.5f), c.at0) << id;
        EXPECT_EQ(Easing::Evaluate(c.ease, 2.0f), c.at1) << id;
    }
}

TEST(Easing, CurveShapesBetweenTheKeyPoints) {
    // Each half of the in-out curves mirrors the other.
    EXPECT_NEAR(Easing::CubicInOut(0.25f), 0.0625f, 1e-6f);
    EXPECT_NEAR(Easing::CubicInOut(0.75f), 0.9375f, 1e-6f);
    EXPECT_NEAR(Easing::ExpoInOut(0.25f), 0.5f * std::exp2(-5.0f), 1e-6f);
    EXPECT_NEAR(Easing::ExpoInOut(0.75f), 1.0f - 0.5f * std::exp2(-5.0f), 1e-6f);
    // Bounce-out touches 1 at the end of each of its first three arcs.
    EXPECT_NEAR(Easing::BounceOut(1.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::BounceOut(2.0f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::BounceOut(2.5f / 2.75f), 1.0f, 1e-5f);
    EXPECT_NEAR(Easing::Interpolate(Ease::CubicOut, 10.0f, 20.0f, 0.5f), 18.75f, 1e-5f);
}

TEST(Easing, NamesFromControllerFiles) {
    Ease e = Ease::Linear;
    EXPECT_TRUE(Easing::FromName("bounceOut", e));
    EXPECT_EQ(e, Ease::BounceOut);
    EXPECT_FALSE(Easing::FromName("bounce", e));
    EXPECT_EQ(e, Ease::BounceOut);
}

}  // namespace
}  // namespace Engine
