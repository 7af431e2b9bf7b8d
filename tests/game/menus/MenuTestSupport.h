#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameManager.h"
#include "game/core/MenuManager.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/DataTestSupport.h"
#include "game/menus/ScreenAnimation.h"
#include "game/scenes/MenusContent.h"
#include "game/scenes/SceneContent.h"

namespace Gorsefield::Testing {

// The whole game from its start-up scene, in a private data folder, driven the way a player
// (or a harness script) would: pressing buttons by object name and the back key.
struct MenuGameTest : DataTest {
    using GameStates = GameManager::GameStates;

    // A player who has played before: a saved profile and the how-to seen. `edit` changes the
    // profile before it is saved.
    template <class Edit>
    void SeedReturningPlayer(Edit edit) {
        PlayerData& player = PlayerLoader::CreatePlayerData("returning-player");
        edit(player);
        PlayerLoader::Save();
        PlayerLoader::ResetInstance();
        Engine::PlayerPrefs::SetInt(Tallowmere::TallowmereConstants::GAME_LAUNCH_FIRST_TIME, 1);
        Engine::PlayerPrefs::Save();
    }

    // Runs the start-up until the main menu is up; a returning player has seen the how-to.
    void StartGame(bool firstLaunch = true) {
        if (!firstLaunch &&
            !Engine::PlayerPrefs::HasKey(Tallowmere::TallowmereConstants::GAME_LAUNCH_FIRST_TIME))
            SeedReturningPlayer([](PlayerData&) {});
        RegisterScenes(runtime->GetScenes());
        runtime->GetScenes().LoadScene(kStartupScene);
        // Frames are stepped faster than real time, so a start-up waiting on a local server
        // (the connectivity probe before the profile load) also gets a few wall seconds.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        for (int frame = 0; State() != GameStates::Menu &&
                            (frame < 600 || std::chrono::steady_clock::now() < deadline);
             ++frame) {
            runtime->Step();
            if (frame >= 600) std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_EQ(State(), GameStates::Menu) << "the game never reached its menu";
        Wait(0.5);
    }

    // A fresh data folder, profile store and runtime, as for a new test.
    void Restart() {
        TearDown();
        SetUp();
    }

    GameStates State() const {
        GameManager* game = GameManager::Instance();
        return game ? game->State() : GameStates::None;
    }
    MenuManager& Menus() const { return *MenuManager::Instance(); }

    void Wait(double seconds) { runtime->RunFor(seconds); }
    // Presses like the harness does, then lets the screens move.
    void Press(const std::string& name) {
        EXPECT_TRUE(Engine::PressButtonNamed(*runtime, name)) << "cannot press " << name;
        Wait(0.5);
    }
    void Key(const std::string& key) {
        runtime->GetInput().Push({.kind = Engine::InputEvent::Kind::KeyDown, .key = key});
        runtime->GetInput().Push({.kind = Engine::InputEvent::Kind::KeyUp, .key = key});
        Wait(0.5);
    }
    // "press NAME", "key NAME" or "wait SECONDS".
    void Do(const std::string& step) {
        const auto space = step.find(' ');
        const std::string verb = step.substr(0, space);
        const std::string arg = step.substr(space + 1);
        if (verb == "press") {
            Press(arg);
        } else if (verb == "key") {
            Key(arg);
        } else if (verb == "wait") {
            Wait(std::stod(arg));
        } else {
            ADD_FAILURE() << "unknown step " << step;
        }
    }

    // The screens whose content is on, by object name.
    std::vector<std::string> OpenScreens() const {
        std::vector<std::string> open;
        for (MenuController* menu : runtime->FindObjectsOfType<MenuController>(true)) {
            Engine::Transform* content = menu->GetTransform().Find(kScreenContent);
            if (content && content->GetGameObject().ActiveInHierarchy())
                open.push_back(menu->GetGameObject().Name());
        }
        return open;
    }
};

// The gameplay scene's screens alone, with a game manager that nothing starts: tests set the
// state themselves. `extra` adds objects to the scene after the menus (a HUD, say).
struct MenuSceneTest : DataTest {
    using GameStates = GameManager::GameStates;

    void BuildScene(std::function<void(Engine::Runtime&, Engine::GameObject&)> extra = {}) {
        runtime->GetScenes().Register("MenusOnly", [extra](Engine::Runtime& r) {
            r.CreateObject("Managers").AddComponent<GameManager>();
            Engine::GameObject& canvas = r.CreateObject("Canvas");
            canvas.AddComponent<Engine::RectTransform>();
            canvas.AddComponent<Engine::Canvas>();
            BuildMenus(r, canvas);
            if (extra) extra(r, canvas);
        });
        runtime->GetScenes().LoadScene("MenusOnly");
        Engine::Application::SetTargetFrameRate(30);
        runtime->Step();
    }
    GameManager& Game() const { return *GameManager::Instance(); }
    // The main menu up, as for a player who has seen the how-to.
    void OpenMainMenu() {
        Engine::PlayerPrefs::SetInt(Tallowmere::TallowmereConstants::GAME_LAUNCH_FIRST_TIME, 1);
        Game().SetGameState(GameStates::Menu);
        Wait(0.5);
    }
    void Restart() {
        TearDown();
        SetUp();
    }
    void Wait(double seconds) { runtime->RunFor(seconds); }
    // A bare canvas for building one screen or widget on, outside any scene.
    Engine::GameObject& BareCanvas() {
        Engine::GameObject& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        return canvas;
    }
};

}  // namespace Gorsefield::Testing
