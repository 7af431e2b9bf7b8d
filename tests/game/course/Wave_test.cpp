/*
 * Flies simulated time through the wave clock and checks when levels, waves and warnings come. All
 * but the tuning test start with Fly(), which enters the Ball state and returns its time, and then
 * step frames towards a later time. The fixture's listeners fill levels, waves and warningsDone
 * with time stamps, and the assertions read those lists beside the clock's own timers.
 * DefaultWaveTable() is the reference for what each level should hold.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/course/WaveTestSupport.h"
#include "game/harness/WaveRecorder.h"

namespace Gorsefield::Testing {
namespace {

using WaveClockTest = WaveTest;

TEST_F(WaveClockTest, FirstWaveComesThreeSecondsIntoTheFirstFlightWithATwoSecondWarning) {
    const double t0 = Fly();
    ASSERT_EQ(levels.size(), 1u);
    EXPECT_EQ(levels[0].second.Level, 0);
    // RunUntil stops at the first frame at or past its target, so it can overshoot by part of a
    // frame. The 0.05 s kept on either side of each mark allows for that.
    RunUntil(t0 + 2.95);
    EXPECT_TRUE(waves.empty());
    RunUntil(t0 + 3.05);
    ASSERT_EQ(waves.size(), 1u);
    EXPECT_EQ(waves[0].second, DefaultWaveTable()[0]);
    // Measured from the wave's recorded time rather than t0, so a wave that lands a little late
    // does not shift the warning check.
    RunUntil(waves[0].first + 1.95);
    EXPECT_TRUE(warningsDone.empty());
    RunUntil(waves[0].first + 2.05);
    EXPECT_EQ(warningsDone.size(), 1u);
}

// A long flight climbs the table row by row; a level change never starts while a wave runs;
// at the top the level holds and only the timers restart.
TEST_F(WaveClockTest, LevelsRiseThroughTheTableOnlyBetweenWaves) {
    // Has to listen before Fly(), which announces level 0 at once. Only then does entry i here
    // belong to levels[i].
    std::vector<bool> waveRunningAtChange;
    clock->OnDifficultyIncrease.Listen(
        [&](DifficultyData) { waveRunningAtChange.push_back(clock->ActiveWave()); });
    const double t0 = Fly();
    float highestTimer = 0.0f;
    // Steps by hand instead of calling RunUntil so that the timer is sampled every frame and its
    // peak is not missed.
    while (Engine::Time::NowPrecise() < t0 + 400.0) {
        runtime->Step();
        highestTimer = std::max(highestTimer, clock->DifficultyTimer());
    }
    const auto table = DefaultWaveTable();
    ASSERT_EQ(levels.size(), table.size());
    for (std::size_t i = 0; i < table.size(); ++i) {
        EXPECT_EQ(levels[i].second, table[i]) << "level " << i;
        EXPECT_FALSE(waveRunningAtChange[i]) << "level " << i;
    }
    // Level 1 comes only after 10 s of clock time at level 0, which waits out the waves: the
    // start delay, 10 s, and every wave's warning on top.
    EXPECT_GT(levels[1].first - t0, 1.0 + 10.0 + 2.0);
    EXPECT_EQ(clock->CurrentWave().Level, 5);
    // The timer can pass 60 by part of a frame before it restarts.
    EXPECT_LE(highestTimer, 60.0f + 0.05f);
    EXPECT_GT(waves.size(), 100u);
}

TEST_F(WaveClockTest, TheClockStandsStillOutsideFlightsAndASecondFlightCarriesOn) {
    const double t0 = Fly();
    RunUntil(t0 + 30.0);
    const int level = clock->CurrentWave().Level;
    ASSERT_GE(level, 1);
    // Leaves the flight while neither a wave nor a level change is under way, so the values stored
    // next come from a settled clock.
    while (clock->ActiveWave() || clock->IncreasingDifficulty())
        runtime->Step();
    game->SetGameState(GameStates::Results);
    const float difficulty = clock->DifficultyTimer(), wave = clock->WaveTimer();
    const std::size_t wavesBefore = waves.size();
    RunUntil(Engine::Time::NowPrecise() + 20.0);
    EXPECT_EQ(clock->DifficultyTimer(), difficulty);
    EXPECT_EQ(clock->WaveTimer(), wave);
    EXPECT_EQ(waves.size(), wavesBefore);

    const std::size_t announced = levels.size();
    game->SetGameState(GameStates::Swing);
    Fly();
    Frames(5);
    EXPECT_EQ(levels.size(), announced) << "no second level 0";
    EXPECT_EQ(clock->CurrentWave().Level, level);
    EXPECT_GT(clock->WaveTimer(), wave);
}

TEST_F(WaveClockTest, ShippedTuningIsTheBuiltInTableAndABrokenTableIsRefused) {
    const auto doc = nlohmann::json::parse(ReadText(ShippedContent() / "tuning" / "waves.json"));
    EXPECT_EQ(ReadWaveTable(doc), DefaultWaveTable());
    EXPECT_EQ(clock->WaveData(), DefaultWaveTable());

    EXPECT_FALSE(clock->SetWaveData({{1, 3, 1, 1.0f, 1.0f, 5.0f}}));
    EXPECT_EQ(clock->WaveData(), DefaultWaveTable());
    EXPECT_TRUE(ReadWaveTable(nlohmann::json::object()).empty());
}

// After warm-up every obstacle, lane and warning is reused: a long flight at the busiest
// level makes and destroys nothing.
TEST_F(WaveClockTest, LongFlightCreatesAndDestroysNothing) {
    const double t0 = Fly();
    // The first wave comes at 3 s, so the count taken here already includes the objects it needed.
    RunUntil(t0 + 5.0);
    const std::size_t objects = runtime->ObjectCount();
    RunUntil(t0 + 400.0);
    EXPECT_EQ(runtime->ObjectCount(), objects);
    EXPECT_EQ(clock->CurrentWave().Level, 5);
    RunUntil(Engine::Time::NowPrecise() + 3.0);
    game->SetGameState(GameStates::Results);
    // Obstacles still out get time to return before the idle ones are counted.
    RunUntil(Engine::Time::NowPrecise() + 3.0);
    for (int type = 0; type < kLaneObstacleTypeCount; ++type)
        EXPECT_EQ(pool->IdleCount(static_cast<LaneObstacleType>(type)), 12u) << type;
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find("NO POOLED OBJECTS"), std::string::npos) << line;
}

TEST_F(WaveClockTest, TheReportListsEachWaveWithItsLevelLanesAndTypes) {
    Engine::Harness::Report report;
    runtime->CreateObject("Harness").AddComponent<WaveRecorder>().SetReport(&report);
    Frames(2);
    const double t0 = Fly();
    RunUntil(t0 + 3.1);
    const auto& section = report.Section("waves");
    ASSERT_EQ(section.size(), 1u);
    EXPECT_EQ(section[0]["level"], 0);
    EXPECT_NEAR(section[0]["time"].get<double>(), waves[0].first, 1e-3);
    ASSERT_EQ(section[0]["obstacles"].size(), 1u);
    const auto& obstacle = section[0]["obstacles"][0];
    EXPECT_LE(std::abs(obstacle["lane"].get<int>()), 1);
    LaneObstacleType type;
    EXPECT_TRUE(ParseLaneObstacleType(obstacle["type"].get<std::string>(), type));
}

}  // namespace
}  // namespace Gorsefield::Testing
