#include "game/course/BallTuning.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/support/ScratchDir.h"
#include "game/data/DataTestSupport.h"

namespace Gorsefield {
namespace {

// Every flight number, by its name in the file.
struct FlightField {
    const char* key;
    float BallFlightTuning::*number = nullptr;
    int BallFlightTuning::*count = nullptr;
};

constexpr FlightField kFlightFields[] = {
    {"apexShare", &BallFlightTuning::apexShare},
    {"apexMin", &BallFlightTuning::apexMin},
    {"apexMax", &BallFlightTuning::apexMax},
    {"hitStall", &BallFlightTuning::hitStall},
    {"plugSlamForwardShare", &BallFlightTuning::plugSlamForwardShare},
    {"bounceRiseDivisor", &BallFlightTuning::bounceRiseDivisor},
    {"slamBounceRiseShare", &BallFlightTuning::slamBounceRiseShare},
    {"torqueDivisor", &BallFlightTuning::torqueDivisor},
    {"dragAfterGround", &BallFlightTuning::dragAfterGround},
    {"clicksToStop", nullptr, &BallFlightTuning::clicksToStop},
    {"stopHeightOffset", &BallFlightTuning::stopHeightOffset},
    {"pickerStuckMax", &BallFlightTuning::pickerStuckMax},
    {"maxFlightTime", &BallFlightTuning::maxFlightTime},
    {"velocityHistory", nullptr, &BallFlightTuning::velocityHistory},
    {"fireOutAtOnce", &BallFlightTuning::fireOutAtOnce},
    {"fireIn", &BallFlightTuning::fireIn},
    {"fireOut", &BallFlightTuning::fireOut},
    {"stoppedAnnounceDelay", &BallFlightTuning::stoppedAnnounceDelay},
};

// The built-in values stand in for a missing file, so the shipped file holds the same ones,
// and names every one of them.
TEST(BallTuning, TheShippedFileHoldsEveryFlightNumberAtItsBuiltInValue) {
    BallTuning shipped;
    shipped.flight.apexShare = -1.0f;  // a value the file must overwrite
    std::string error;
    ASSERT_TRUE(LoadBallTuning(Testing::ShippedContent() / "tuning" / "ball.json", shipped, error))
        << error;
    const BallFlightTuning builtIn;
    for (const FlightField& f : kFlightFields) {
        if (f.number)
            EXPECT_EQ(shipped.flight.*f.number, builtIn.*f.number) << f.key;
        else
            EXPECT_EQ(shipped.flight.*f.count, builtIn.*f.count) << f.key;
    }
}

// A value that would break the flight (a negative time, a zero divisor, a fractional count)
// keeps the built-in one; a sound one is taken.
TEST(BallTuning, FlightNumbersThatWouldBreakTheFlightKeepTheirDefaults) {
    Engine::Testing::ScratchDir dir("ball-tuning");
    const auto file = dir.Write("ball.json", R"({ "flight": {
        "bounceRiseDivisor": 0, "torqueDivisor": -2, "hitStall": -0.1, "fireIn": "slow",
        "clicksToStop": 2.5, "velocityHistory": 0,
        "apexMax": 80, "slamBounceRiseShare": 0 } })");
    BallTuning t;
    std::string error;
    ASSERT_TRUE(LoadBallTuning(file, t, error)) << error;
    const BallFlightTuning builtIn;
    EXPECT_EQ(t.flight.bounceRiseDivisor, builtIn.bounceRiseDivisor);
    EXPECT_EQ(t.flight.torqueDivisor, builtIn.torqueDivisor);
    EXPECT_EQ(t.flight.hitStall, builtIn.hitStall);
    EXPECT_EQ(t.flight.fireIn, builtIn.fireIn);
    EXPECT_EQ(t.flight.clicksToStop, builtIn.clicksToStop);
    EXPECT_EQ(t.flight.velocityHistory, builtIn.velocityHistory);
    EXPECT_EQ(t.flight.apexMax, 80.0f);
    EXPECT_EQ(t.flight.slamBounceRiseShare, 0.0f);  // a slam may kill the bounce
}

}  // namespace
}  // namespace Gorsefield
