#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/PlayerLoader.h"
#include "game/data/TrophyManager.h"
#include "game/scenes/SwingContent.h"
#include "game/swing/GameplaySwingUIController.h"
#include "game/swing/GolferController.h"
#include "game/swing/PlayerManager.h"
#include "game/swing/PowerMeterController.h"

namespace Gorsefield::Testing {

// The swing as the gameplay scene builds it (golfer, HUD, round controller) with a game
// manager and a trophy manager, a new profile in a private data folder and the shipped art, at
// 30 frames a second. Tests move the game state by hand and stop the needle where they choose.
struct SwingTest : DataTest {
    using GameStates = GameManager::GameStates;

    GameManager* game = nullptr;
    TrophyManager* trophies = nullptr;
    PlayerManager* player = nullptr;
    GameplaySwingUIController* hud = nullptr;
    PowerMeterController* meter = nullptr;
    GolferController* golfer = nullptr;
    std::vector<MeterStop> stops;
    std::vector<std::string> golferStates;
    int ballHits = 0;
    int swingsComplete = 0;

    SwingParts swing;  // what the swing built, for the builders that follow it

    void SetUp() override {
        DataTest::SetUp();
        stops.clear();
        golferStates.clear();
        ballHits = 0;
        swingsComplete = 0;
        runtime->GetApplication().targetFrameRate = 30;
        PlayerLoader::Load();
        Engine::GameObject& managers = runtime->CreateObject("Managers");
        game = &managers.AddComponent<GameManager>();
        trophies = &managers.AddComponent<TrophyManager>();
        Engine::GameObject& world = runtime->CreateObject("World");
        Engine::GameObject& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        swing = BuildSwing(*runtime, world, canvas);
        BuildMore(world);
        player = PlayerManager::Instance();
        hud = runtime->FindObjectOfType<GameplaySwingUIController>(true);
        meter = hud->PowerMeter();
        golfer = player->Golfer();
        runtime->Step();
        // What the game's start-up does once the gameplay scene is up.
        player->Init();
        player->OnGolfSwingComplete.Attach(game, &GameManager::HandleGolfSwingComplete);
        player->OnGolfBallComplete.Attach(game, &GameManager::HandleGolfBallComplete);
        game->SetGameState(GameStates::Menu);
        meter->OnStopEvaluated.Listen([this](const MeterStop& s) { stops.push_back(s); });
        golfer->OnBallHit.Listen([this] { ++ballHits; });
        player->OnGolfSwingComplete.Listen([this] { ++swingsComplete; });
        runtime->Step();
    }

    // More of the gameplay scene, built with the swing before anything starts.
    virtual void BuildMore(Engine::GameObject& /*world*/) {}

    // A club at level 1 whose one level entry carries these values.
    static GolfClubData Club(
        int power, int accuracy, int stages,
        std::string asset = "Assets/Resources/GolfClubs/club_old_hickory.png") {
        GolfClubData c;
        c.Name = "Test Club";
        c.UniqueId = "test-club";
        c.AssetPath = asset;
        c.Level = 1;
        UpgradeData step;
        step.Level = 1;
        step.Power = power;
        step.Accuracy = accuracy;
        step.Stages = stages;
        c.UpgradeData.push_back(step);
        return c;
    }

    // Swing starts and the HUD opens, as the HUD layer would open it; the meter starts at the
    // end of this first frame.
    void BeginSwing() {
        game->SetGameState(GameStates::Swing);
        hud->Show();
        golferStates.clear();
        Frames(1);
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            runtime->Step();
            RecordGolfer();
        }
    }
    void Wait(double seconds) {
        const double end = Engine::Time::NowPrecise() + seconds - 1e-6;
        while (Engine::Time::NowPrecise() < end)
            Frames(1);
    }
    void RecordGolfer() {
        const std::string& s = golfer->GetAnimator()->CurrentState();
        if (golferStates.empty() || golferStates.back() != s) golferStates.push_back(s);
    }

    static float Rotation(float value) { return 70.0f - 140.0f * value; }
    void PlaceTarget(float value) {
        meter->PowerTarget()->GetGameObject().GetTransform().SetLocalRotation(Rotation(value));
    }
    // Puts the needle at `value` and taps, between frames so the sweep cannot move it first.
    void StopAt(float value) {
        meter->PowerStopper()->GetGameObject().GetTransform().SetLocalRotation(Rotation(value));
        meter->HandleClick();
    }
    // A tap as the player makes it, through the touch input.
    void Tap() {
        runtime->GetInput().Push(
            {.kind = Engine::InputEvent::Kind::PointerDown, .position = {5, 5}});
        runtime->GetInput().Push({.kind = Engine::InputEvent::Kind::PointerUp, .position = {5, 5}});
        Frames(1);
    }
    // Stops `offset` from wherever the target stands.
    void StopOff(float offset) { StopAt(meter->PowerTarget()->GetMeterPercent() + offset); }
};

}  // namespace Gorsefield::Testing
