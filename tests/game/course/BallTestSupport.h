#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameManager.h"
#include "game/course/BallStoppedState.h"
#include "game/course/GolfBallController.h"
#include "game/data/DataTestSupport.h"
#include "game/data/PlayerLoader.h"
#include "game/scenes/BallContent.h"

namespace Gorsefield::Testing {

// The scene's ball on its test ground at the game's 30 frames a second, launched and run
// through real physics. A fixture calls StartRig, adds its own managers and scene content,
// then BuildBallWorld.
struct BallRig : DataTest {
    using GameStates = GameManager::GameStates;
    GameManager* game = nullptr;
    GolfBallController* ball = nullptr;
    Engine::Rigidbody2D* body = nullptr;
    Engine::GameObject* managers = nullptr;
    Engine::GameObject* world = nullptr;
    float groundY = 0.0f;

    // The runtime, the loaded player and the managers object holding the game manager.
    void StartRig() {
        DataTest::SetUp();
        runtime->GetApplication().targetFrameRate = 30;
        PlayerLoader::Load();
        managers = &runtime->CreateObject("Managers");
        game = &managers->AddComponent<GameManager>();
    }
    // The world with the ball on its ground.
    void BuildBallWorld() {
        world = &runtime->CreateObject("World");
        BuildBall(*runtime, *world, {});  // no swing: the ball stands where it would
        ball = GolfBallController::Instance();
        ASSERT_NE(ball, nullptr);
        body = ball->Body();
        groundY = ball->GetTransform().Position().y - 0.72f;
    }

    void Launch(int power) {
        game->SetGameState(GameStates::Swing);
        ball->HandlePowerUpdated(power, 0.0f);
        ball->Hit();
        game->SetGameState(GameStates::Ball);
    }
    // Launched and past the 0.1 s stall, so clicks and contacts count.
    void LaunchAndStall(int power) {
        Launch(power);
        runtime->RunFor(0.15);
        ASSERT_TRUE(ball->BallHit());
    }
    bool RunUntil(const std::function<bool()>& done, double seconds) {
        for (double t = 0.0; t < seconds; t += 1.0 / 30.0) {
            if (done()) return true;
            runtime->Step();
        }
        return done();
    }
    std::optional<BallStoppedState> RunToOutcome(double seconds = 60.0) {
        RunUntil([&] { return ball->LastOutcome().has_value(); }, seconds);
        return ball->LastOutcome();
    }
    // A box collider in the world, standing in for scene content the ball meets.
    Engine::GameObject& Box(const char* name, const char* tag, Engine::Vector2 centre,
                            Engine::Vector2 size, bool trigger, int layer = 0) {
        Engine::GameObject& o = runtime->CreateObject(name, &world->GetTransform());
        o.SetTag(tag);
        o.SetLayer(layer);
        o.GetTransform().SetPosition({centre.x, centre.y, 0.0f});
        o.AddComponent<Engine::BoxCollider2D>(size).SetIsTrigger(trigger);
        return o;
    }
};

}  // namespace Gorsefield::Testing
