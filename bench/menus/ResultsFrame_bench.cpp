/*
 * Times drawn frames of the gameplay scene with either the results or the main menu showing.
 * ResultsScene builds the scene directly, with no script or played drive: it loads the data,
 * creates the display and game manager, builds the scene and then switches the state. FrameDrawn
 * does that setup before it hands the runtime to RunTimedFrames, so the setup is not part of the
 * measured frames.
 */
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/render/Display.h"
#include "game/core/GameManager.h"
#include "game/data/Catalogues.h"
#include "game/data/PlayerLoader.h"
#include "game/scenes/SceneContent.h"
#include "render/FrameStats.h"

namespace {

using Gorsefield::GameManager;

// The whole gameplay scene with the results screen open over the course, drawn at 1280x720
// on the software renderer: the screen players look at longest between drives.
struct ResultsScene {
    Engine::Runtime runtime;
    std::filesystem::path data;
    bool ok = true;
    bool catalogues = false;

    explicit ResultsScene(GameManager::GameStates shown) {
        data = std::filesystem::temp_directory_path() / "gorsefield-results-bench";
        std::filesystem::remove_all(data);
        Engine::Paths::SetPersistentDataPath(data);
        Engine::Settings::Set("profile_key", "0123456789abcdefghijklmnopqrstuv");
        std::string error;
        catalogues = Gorsefield::LoadAllCatalogues(error);
        Gorsefield::PlayerLoader::ResetInstance();
        Gorsefield::PlayerLoader::Load();
        runtime.GetApplication().targetFrameRate = 30;
        Engine::DisplayConfig config;
        config.width = 1280;
        config.height = 720;
        // The display is tried only if the catalogues loaded. Either failure leaves ok false, and
        // FrameDrawn then skips the benchmark.
        ok = catalogues && Engine::CreateDisplay(runtime, config) != nullptr;
        // The start-up scene's game manager, which the menus follow.
        GameManager& game = runtime.CreateObject("Managers").AddComponent<GameManager>();
        Gorsefield::BuildGameplayScene(runtime);
        // Gives the newly built scene one frame before the state changes under it.
        runtime.Step();
        game.SetGameState(shown);
        // Past the screen's opening slide.
        runtime.RunFor(1.0);
    }
    ~ResultsScene() {
        Gorsefield::PlayerLoader::ResetInstance();
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
};

// Shared by both benchmarks, which differ only in the state shown.
void FrameDrawn(benchmark::State& state, GameManager::GameStates shown) {
    ResultsScene scene(shown);
    if (!scene.ok) {
        state.SkipWithError("no display");
        return;
    }
    RunTimedFrames(state, scene.runtime);
}
void BM_ResultsFrameDrawn(benchmark::State& state) {
    FrameDrawn(state, GameManager::GameStates::Results);
}
BENCHMARK(BM_ResultsFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

void BM_MenuFrameDrawn(benchmark::State& state) {
    FrameDrawn(state, GameManager::GameStates::Menu);
}
BENCHMARK(BM_MenuFrameDrawn)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
