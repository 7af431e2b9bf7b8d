#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/GameManager.h"
#include "game/core/MenuController.h"
#include "game/core/MenuTypes.h"
#include "game/core/SubMenuController.h"

namespace Gorsefield {

class MainMenuController;

// The menu layer: decides which menu is shown, following the game state and the main menu's
// buttons, and keeps a stack of the menus to go back to. Screens open and close through their
// own Show and Hide; the manager only calls them.
class MenuManager : public Engine::Component {
public:
    using GameStates = GameManager::GameStates;

    static MenuManager* Instance();

    // Scene content, by the screen's MenuType; shop, settings, how-to, daily rewards and
    // trophies are sub-menus. A screen left unset is looked up in the scene when the manager
    // starts, so screens built by other parts of the scene join without wiring.
    void SetMainMenu(MainMenuController* menu);
    void SetSubMenu(SubMenuController* menu);
    // The results screen and the fanfare overlay.
    void SetMenu(MenuController* menu);
    MenuController* Menu(MenuTypes type) const;

    MenuController* CurrentMenu() const { return _currentMenu.Get(); }
    // Bottom first.
    const std::vector<MenuTypes>& PreviousMenus() const { return _previousMenus; }

    // For a quit button in the scene.
    void OnQuit();

    // A menu was shown by the manager (the harness records it).
    Engine::Event<MenuTypes> OnMenuShown;

    void HandleStateChanged(GameStates current, GameStates previous);

protected:
    void Start() override;
    void OnDestroy() override;
    // The back key at the main menu asks whether to quit; again, it takes the question back.
    void Update() override;

private:
    void AdoptSceneMenus();
    SubMenuController* SubMenu(MenuTypes type) const;

    void ShowMainMenu();
    void ShowSubMenu(MenuTypes type);
    void ShowFanfare();
    void ShowCurrent();
    void HideCurrentMenu();
    void ReleaseMenu(MenuTypes type, bool hide);
    void AttachHandlers(MenuTypes type);
    void AttachMainMenu();
    void DetachMainMenu();

    void HandlePlay();
    void HandleShop() { ShowSubMenu(MenuTypes::Shop); }
    void HandleSettings() { ShowSubMenu(MenuTypes::Settings); }
    void HandleHowTo() { ShowSubMenu(MenuTypes::HowTo); }
    void HandleRewards() { ShowSubMenu(MenuTypes::DailyRewards); }
    void HandleTrophies() { ShowSubMenu(MenuTypes::Trophies); }
    void HandleBack();
    Engine::Routine PlayRoutine();
    Engine::Routine BackRoutine();

    Engine::WeakRef<MainMenuController> _mainMenuController;
    Engine::WeakRef<MenuController> _resultsMenuController;
    Engine::WeakRef<SubMenuController> _shopMenuController;
    Engine::WeakRef<SubMenuController> _settingsMenuController;
    Engine::WeakRef<SubMenuController> _howToMenuController;
    Engine::WeakRef<SubMenuController> _dailyRewardsController;
    Engine::WeakRef<MenuController> _fanfareMenu;
    Engine::WeakRef<SubMenuController> _trophyController;

    Engine::WeakRef<MenuController> _currentMenu;
    std::vector<MenuTypes> _previousMenus;
    Engine::WeakRef<GameManager> _gameManager;
};

}  // namespace Gorsefield
