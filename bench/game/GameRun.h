/*
 * Brings the game up headless for the benchmarks and steps it under a script until the caller's
 * condition holds. The constructor works in a fixed order: empty data folder, settings and
 * catalogues, runtime, optional display, scenes, script, start scene, then the stepping. A failure
 * on the way returns early with ok still false, possibly before there is a runtime, so callers
 * must check ok first. Paths and player data are shared by the process, so one run must be
 * destroyed before the next is built.
 */
#pragma once

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/harness/Script.h"
#include "engine/harness/ScriptRunner.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/render/Display.h"
#include "game/core/GameManager.h"
#include "game/data/Catalogues.h"
#include "game/data/PlayerLoader.h"
#include "game/harness/GameCommands.h"
#include "game/scenes/SceneContent.h"

// The whole game as the program runs it headless, from a fresh data folder of its own, with a
// 1280x720 frame drawn on the software renderer when asked, played by a script until `ready`.
struct GameRun {
    using GameStates = Gorsefield::GameManager::GameStates;

    // Named after the run, so two runs with the same name use the same folder; it is emptied at
    // the start and removed at the end.
    std::filesystem::path data;
    std::unique_ptr<Engine::Runtime> runtime;
    bool ok = false;

    GameRun(const std::string& name, const std::string& script, bool drawn,
            const std::function<bool(GameRun&)>& ready) {
        data = std::filesystem::temp_directory_path() / ("gorsefield-bench-" + name);
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
        Engine::Paths::SetPersistentDataPath(data);
        std::string error;
        if (!Engine::Settings::Load(Engine::Paths::ConfigPath() / "settings.json", error) ||
            !Gorsefield::LoadAllCatalogues(error)) {
            Engine::Log::Error("BENCH - " + error);
            return;
        }
        // Drops what an earlier run in this process left in these shared stores.
        Engine::PlayerPrefs::Reload();
        Gorsefield::PlayerLoader::ResetInstance();
        runtime = std::make_unique<Engine::Runtime>(
            Engine::RuntimeConfig{.simulatedClock = true, .headless = true, .seed = 1});
        if (drawn && !Engine::CreateDisplay(*runtime, Engine::DisplayConfig{})) return;
        Gorsefield::RegisterScenes(runtime->GetScenes());
        auto& runner = runtime->GetSubsystem<Engine::Harness::ScriptRunner>();
        // Must come before LoadScript, which is given the runner's command table.
        Gorsefield::AddGameCommands(runner);
        const std::filesystem::path file = data / "script.txt";
        std::ofstream(file) << script;
        Engine::Harness::Script loaded;
        if (!Engine::Harness::LoadScript(file, runner.Commands(), loaded, error)) {
            Engine::Log::Error("BENCH - " + error);
            return;
        }
        runner.Load(std::move(loaded));
        runtime->GetScenes().LoadScene(Gorsefield::kStartupScene);
        // Gives up after 1800 steps. The condition is tested before each step, so one that is true
        // at once leaves even the first frame to the caller.
        for (int frame = 0; frame < 30 * 60 && !ready(*this); ++frame)
            runtime->Step();
        ok = ready(*this);
    }
    ~GameRun() {
        // The runtime goes first, while the player data and the folder still exist for anything
        // its objects do on the way out.
        runtime.reset();
        Gorsefield::PlayerLoader::ResetInstance();
        std::error_code ec;
        std::filesystem::remove_all(data, ec);
    }
    GameRun(const GameRun&) = delete;
    GameRun& operator=(const GameRun&) = delete;

    bool In(GameStates state) const {
        const Gorsefield::GameManager* game = Gorsefield::GameManager::Instance();
        return game && game->State() == state;
    }
    bool InFlight() const { return In(GameStates::Ball); }
    double Now() const { return runtime->GetTime().now; }
    bool ScriptDone() const {
        return runtime->GetSubsystem<Engine::Harness::ScriptRunner>().Finished();
    }
};
