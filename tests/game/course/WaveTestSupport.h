#pragma once

#include <vector>

#include "engine/core/Time.h"
#include "game/course/CourseTestSupport.h"
#include "game/course/GolfBallGameplayManager.h"
#include "game/course/LaneManager.h"
#include "game/course/LaneObstacleManager.h"
#include "game/scenes/WaveContent.h"

namespace Gorsefield::Testing {

// The air waves as the gameplay scene builds them, over a plain camera, with every level
// announcement and wave written down with its time.
struct WaveTest : CourseTest {
    GolfBallGameplayManager* clock = nullptr;
    LaneManager* lanes = nullptr;
    LaneObstacleManager* pool = nullptr;
    std::vector<std::pair<double, DifficultyData>> levels, waves;
    std::vector<double> warningsDone;

    void SetUp() override {
        CourseTest::SetUp();
        Engine::GameObject& world = runtime->CreateObject("World");
        Engine::GameObject& canvas = runtime->CreateObject("Canvas");
        BuildWaves(*runtime, world, &camera->GetGameObject(), canvas);
        runtime->Step();
        clock = GolfBallGameplayManager::Instance();
        lanes = LaneManager::Instance();
        pool = LaneObstacleManager::Instance();
        ASSERT_TRUE(clock && lanes && pool);
        clock->OnDifficultyIncrease.Listen(
            [this](DifficultyData d) { levels.emplace_back(Engine::Time::NowPrecise(), d); });
        clock->OnSpawnWave.Listen(
            [this](DifficultyData d) { waves.emplace_back(Engine::Time::NowPrecise(), d); });
        clock->OnWarningTimeComplete.Listen(
            [this] { warningsDone.push_back(Engine::Time::NowPrecise()); });
    }
    // Enters the Ball state and returns the time it happened.
    double Fly() {
        game->SetGameState(GameStates::Ball);
        return Engine::Time::NowPrecise();
    }
    void RunUntil(double time) {
        while (Engine::Time::NowPrecise() < time)
            runtime->Step();
    }
};

}  // namespace Gorsefield::Testing
