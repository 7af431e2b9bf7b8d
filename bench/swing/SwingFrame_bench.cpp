#include <benchmark/benchmark.h>

#include <filesystem>

#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/data/PlayerLoader.h"
#include "game/scenes/SwingContent.h"
#include "game/swing/GameplaySwingUIController.h"
#include "game/swing/PlayerManager.h"
#include "render/FrameStats.h"

namespace {

using Gorsefield::GameManager;

// The swing as the gameplay scene builds it, mid-swing with a seven-stage club: three stops
// made, the golfer holding his third pose, the needle sweeping and the label counting.
struct SwingScene {
    Engine::Runtime runtime;
    std::filesystem::path data;

    explicit SwingScene(bool drawn) {
        data = std::filesystem::temp_directory_path() / "gorsefield-swing-bench";
        std::filesystem::remove_all(data);
        Engine::Paths::SetPersistentDataPath(data);
        Engine::Settings::Set("profile_key", "0123456789abcdefghijklmnopqrstuv");
        Gorsefield::PlayerLoader::ResetInstance();
        Gorsefield::PlayerLoader::Load();
        runtime.GetApplication().targetFrameRate = 30;
        if (drawn) {
            Engine::DisplayConfig config;
            config.width = 1280;
            config.height = 720;
            ok = Engine::CreateDisplay(runtime, config) != nullptr;
        }
        GameManager& game = runtime.CreateObject("Managers").AddComponent<GameManager>();
        Engine::GameObject& world = runtime.CreateObject("World");
        Engine::GameObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        Gorsefield::BuildSwing(runtime, world, canvas);
        runtime.Step();

        Gorsefield::GolfClubData club;
        club.Name = "Bench";
        club.AssetPath = "Assets/Resources/GolfClubs/club_thunderhead.png";
        club.Level = 1;
        club.UpgradeData.push_back({.Level = 1, .Power = 1500, .Accuracy = 3, .Stages = 7});
        Gorsefield::PlayerManager& player = *Gorsefield::PlayerManager::Instance();
        player.EquipClub(club);
        game.SetGameState(GameManager::GameStates::Swing);
        runtime.FindObjectOfType<Gorsefield::GameplaySwingUIController>(true)->Show();
        runtime.RunFor(0.6);
        for (int stop = 0; stop < 3; ++stop) {
            player.PowerMeter()->HandleClick();
            runtime.RunFor(1.1);
        }
    }
    ~SwingScene() {
        Gorsefield::PlayerLoader::ResetInstance();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    bool ok = true;
};

// Logic only: meter, golfer animator, HUD and flag meter, no drawing.
void BM_SwingFrameLogic(benchmark::State& state) {
    SwingScene scene(false);
    for (auto _ : state)
        scene.runtime.Step();
}
BENCHMARK(BM_SwingFrameLogic)->Unit(benchmark::kMicrosecond);

// The whole frame drawn at 1280x720 on the software renderer; the median is what the frame
// budget is judged on.
void BM_SwingFrameDrawn(benchmark::State& state) {
    SwingScene scene(true);
    if (!scene.ok) {
        state.SkipWithError("no display");
        return;
    }
    RunTimedFrames(state, scene.runtime);
}
BENCHMARK(BM_SwingFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
