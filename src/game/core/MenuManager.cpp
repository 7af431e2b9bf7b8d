/*
 * Follows the game state and keeps one current menu plus a stack of the menu types left behind.
 * Opening a sub-menu or the fanfare pushes the current type, hides that menu and detaches its
 * handlers; going back pops the top type, attaches its handlers again and shows it. A reset hides
 * the current menu and empties the stack. Menus are looked up by type through weak references,
 * which setters or the search at Start fill before the manager begins listening to the game state.
 */
#include "game/core/MenuManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/BackKeys.h"
#include "game/core/TallowmereConstants.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/QuitDialog.h"
#include "game/menus/ReplayListController.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {
constexpr const char* kLogPrefix = "MENU MANAGER - ";

// Has to name the same types as SubMenu(). ShowSubMenu attaches the back handler to whatever
// SubMenu() finds, while ReleaseMenu detaches it only for types listed here, so a type missing
// from this list would keep its handler after closing.
bool IsSubMenu(MenuTypes type) {
    switch (type) {
        case MenuTypes::Shop:
        case MenuTypes::Settings:
        case MenuTypes::HowTo:
        case MenuTypes::DailyRewards:
        case MenuTypes::Trophies:
            return true;
        default:
            return false;
    }
}
}  // namespace

MenuManager* MenuManager::Instance() {
    return Engine::Instance<MenuManager>();
}

void MenuManager::SetMainMenu(MainMenuController* menu) {
    _mainMenuController = menu;
}

// The menu's own MenuType picks the slot, and a later menu of the same type replaces the earlier
// one. A type without a sub-menu slot is logged and ignored.
void MenuManager::SetSubMenu(SubMenuController* menu) {
    if (!menu) return;
    switch (menu->MenuType) {
        case MenuTypes::Shop:
            _shopMenuController = menu;
            break;
        case MenuTypes::Settings:
            _settingsMenuController = menu;
            break;
        case MenuTypes::HowTo:
            _howToMenuController = menu;
            break;
        case MenuTypes::DailyRewards:
            _dailyRewardsController = menu;
            break;
        case MenuTypes::Trophies:
            _trophyController = menu;
            break;
        default:
            Engine::Log::Warning(std::string(kLogPrefix) + menu->Name() + " is a " +
                                 ToString(menu->MenuType) + " menu, not a sub-menu; use SetMenu");
            break;
    }
}

// Results and fanfare go by type alone, since the manager needs nothing from them beyond showing
// and hiding. The others must also be of the class that carries the events the manager attaches
// to, hence the casts.
void MenuManager::SetMenu(MenuController* menu) {
    if (!menu) return;
    switch (menu->MenuType) {
        case MenuTypes::Results:
            _resultsMenuController = menu;
            break;
        case MenuTypes::Fanfare:
            _fanfareMenu = menu;
            break;
        default:
            if (auto* sub = dynamic_cast<SubMenuController*>(menu)) {
                SetSubMenu(sub);
            } else if (auto* main = dynamic_cast<MainMenuController*>(menu)) {
                SetMainMenu(main);
            } else {
                Engine::Log::Warning(std::string(kLogPrefix) + menu->Name() +
                                     " cannot serve as the " + ToString(menu->MenuType) + " menu");
            }
            break;
    }
}

// Returns null both for a type with no slot and for a slot whose menu is not set, so callers need
// only one check.
MenuController* MenuManager::Menu(MenuTypes type) const {
    switch (type) {
        case MenuTypes::MainMenu:
            return _mainMenuController.Get();
        case MenuTypes::Results:
            return _resultsMenuController.Get();
        case MenuTypes::Fanfare:
            return _fanfareMenu.Get();
        default:
            return SubMenu(type);
    }
}

SubMenuController* MenuManager::SubMenu(MenuTypes type) const {
    switch (type) {
        case MenuTypes::Shop:
            return _shopMenuController.Get();
        case MenuTypes::Settings:
            return _settingsMenuController.Get();
        case MenuTypes::HowTo:
            return _howToMenuController.Get();
        case MenuTypes::DailyRewards:
            return _dailyRewardsController.Get();
        case MenuTypes::Trophies:
            return _trophyController.Get();
        default:
            return nullptr;
    }
}

void MenuManager::AdoptSceneMenus() {
    // Inactive objects are searched too, so a menu whose object is switched off at the start is
    // still found.
    for (MenuController* menu : GetGameObject().GetRuntime().FindObjectsOfType<MenuController>(
             /*includeInactive=*/true)) {
        // A slot that is already filled is left alone: a menu set by hand wins over the scene's,
        // and among several of one type the first found is kept.
        if (!Menu(menu->MenuType)) SetMenu(menu);
    }
}

void MenuManager::Start() {
    AdoptSceneMenus();
    // Menus draw over the HUDs, whichever order the scene built them in.
    GetTransform().SetAsLastSibling();
    // Kept as a weak reference so that OnDestroy detaches from the same manager it attached to, or
    // skips the step if that one has gone.
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &MenuManager::HandleStateChanged);
}

void MenuManager::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &MenuManager::HandleStateChanged);
    DetachMainMenu();
    // Goes through every sub-menu type, not just the open one, so that none is left calling a
    // destroyed manager.
    for (MenuTypes type : {MenuTypes::Shop, MenuTypes::Settings, MenuTypes::HowTo,
                           MenuTypes::DailyRewards, MenuTypes::Trophies}) {
        if (SubMenuController* sub = SubMenu(type))
            sub->OnBack.Detach(this, &MenuManager::HandleBack);
    }
}

// States that are not listed, such as Ball, leave the menus as they are.
void MenuManager::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    switch (current) {
        case GameStates::Menu:
            ShowMainMenu();
            break;
        case GameStates::Reset:
            HideCurrentMenu();
            break;
        case GameStates::Swing:
            ShowFanfare();
            break;
        case GameStates::Results:
            // The results take over as the current menu without touching the stack, whose entries
            // stay until the next reset clears them.
            _currentMenu = _resultsMenuController;
            ShowCurrent();
            break;
        default:
            break;
    }
}

void MenuManager::ShowCurrent() {
    if (MenuController* menu = _currentMenu.Get()) {
        menu->Show();
        // Sent after Show(), even if the base Show() did nothing because the animator was
        // inactive.
        OnMenuShown.Invoke(menu->MenuType);
    }
}

void MenuManager::ShowMainMenu() {
    _currentMenu = _mainMenuController.Get();
    AttachMainMenu();
    ShowCurrent();
    // The main menu is already current at this point, so the how-to screen pushes it and its back
    // button returns there. The key is saved before the screen opens, so it opens by itself only
    // on the first visit to the menu.
    if (!Engine::PlayerPrefs::HasKey(TallowmereConstants::GAME_LAUNCH_FIRST_TIME)) {
        Engine::PlayerPrefs::SetInt(TallowmereConstants::GAME_LAUNCH_FIRST_TIME, 1);
        Engine::PlayerPrefs::Save();
        ShowSubMenu(MenuTypes::HowTo);
    }
}

// Going from the main menu to the shop turns an empty stack into [MainMenu] with the shop current;
// the shop's back event then pops that entry, leaving the main menu current and the stack empty.
void MenuManager::ShowSubMenu(MenuTypes type) {
    SubMenuController* next = SubMenu(type);
    if (!next) {
        // Leaving the current menu for nothing would strand the player.
        Engine::Log::Warning(std::string(kLogPrefix) + "no " + ToString(type) +
                             " menu in the scene; staying where we are");
        return;
    }
    if (MenuController* current = _currentMenu.Get()) {
        _previousMenus.push_back(current->MenuType);
        // Has to come before _currentMenu changes, because ReleaseMenu hides whatever is current
        // at that moment; after the change it would hide the new menu.
        ReleaseMenu(current->MenuType, true);
    }
    _currentMenu = next;
    next->OnBack.Attach(this, &MenuManager::HandleBack);
    ShowCurrent();
}

// A missing fanfare is not refused as a missing sub-menu is: the old menu is still hidden, nothing
// is current, and the swing goes on without a screen.
void MenuManager::ShowFanfare() {
    if (MenuController* current = _currentMenu.Get()) {
        _previousMenus.push_back(current->MenuType);
        ReleaseMenu(current->MenuType, true);
    }
    _currentMenu = _fanfareMenu;
    ShowCurrent();
}

// The two arguments act on different things: hide closes the current menu, whatever its type,
// while type chooses whose handlers are detached. Pass true only with the current menu's own type,
// and false for types on the stack, which were hidden when they were pushed.
void MenuManager::ReleaseMenu(MenuTypes type, bool hide) {
    if (hide) {
        if (MenuController* current = _currentMenu.Get()) current->Hide();
    }
    if (type == MenuTypes::MainMenu) {
        DetachMainMenu();
    } else if (IsSubMenu(type)) {
        if (SubMenuController* sub = SubMenu(type))
            sub->OnBack.Detach(this, &MenuManager::HandleBack);
    }
}

void MenuManager::HideCurrentMenu() {
    if (MenuController* current = _currentMenu.Get()) {
        current->Hide();
        ReleaseMenu(current->MenuType, true);
    }
    for (MenuTypes type : _previousMenus)
        ReleaseMenu(type, false);
    // Emptying the stack also stops a BackRoutine that is still waiting, which would otherwise
    // bring an old menu up after the reset.
    _previousMenus.clear();
}

// The counterpart of the detaching in ReleaseMenu, used when a menu comes back from the stack.
// Results and fanfare have no handlers here and pass through untouched.
void MenuManager::AttachHandlers(MenuTypes type) {
    if (type == MenuTypes::MainMenu) {
        AttachMainMenu();
    } else if (IsSubMenu(type)) {
        if (SubMenuController* sub = SubMenu(type))
            sub->OnBack.Attach(this, &MenuManager::HandleBack);
    }
}

// Keep this list matched with DetachMainMenu: an event attached here but not detached there would
// still reach the manager while another menu is open.
void MenuManager::AttachMainMenu() {
    MainMenuController* main = _mainMenuController.Get();
    if (!main) return;
    main->OnPlay.Attach(this, &MenuManager::HandlePlay);
    main->OnShop.Attach(this, &MenuManager::HandleShop);
    main->OnSettings.Attach(this, &MenuManager::HandleSettings);
    main->OnHowTo.Attach(this, &MenuManager::HandleHowTo);
    main->OnRewards.Attach(this, &MenuManager::HandleRewards);
    main->OnTrophies.Attach(this, &MenuManager::HandleTrophies);
}

void MenuManager::DetachMainMenu() {
    MainMenuController* main = _mainMenuController.Get();
    if (!main) return;
    main->OnPlay.Detach(this, &MenuManager::HandlePlay);
    main->OnShop.Detach(this, &MenuManager::HandleShop);
    main->OnSettings.Detach(this, &MenuManager::HandleSettings);
    main->OnHowTo.Detach(this, &MenuManager::HandleHowTo);
    main->OnRewards.Detach(this, &MenuManager::HandleRewards);
    main->OnTrophies.Detach(this, &MenuManager::HandleTrophies);
}

// The menu is hidden and its handler detached at once, so another back event from it in the same
// frame does not pop a second entry. The menu beneath appears only at the end of the frame.
void MenuManager::HandleBack() {
    if (MenuController* current = _currentMenu.Get()) ReleaseMenu(current->MenuType, true);
    StartRoutine(BackRoutine());
}

Engine::Routine MenuManager::BackRoutine() {
    co_await Engine::EndOfFrame{};
    // A reset in the same frame may have emptied the stack; there is then nothing to go back to.
    if (_previousMenus.empty()) co_return;
    const MenuTypes type = _previousMenus.back();
    // Popped before the menu is shown, so the current menu is not on the stack as well and the
    // next menu opened pushes it just once.
    _previousMenus.pop_back();
    _currentMenu = Menu(type);
    AttachHandlers(type);
    ShowCurrent();
}

void MenuManager::HandlePlay() {
    // Detached at once, so a second press before the end of the frame does not start a second
    // PlayRoutine. The main menu's other handlers go when the swing state brings up the fanfare,
    // and all of them return when the menu is shown again.
    if (MainMenuController* main = _mainMenuController.Get())
        main->OnPlay.Detach(this, &MenuManager::HandlePlay);
    // Unused textures go by themselves (the texture cache sweeps them), so nothing to free here.
    StartRoutine(PlayRoutine());
}

Engine::Routine MenuManager::PlayRoutine() {
    co_await Engine::EndOfFrame{};
    // The state change comes back through HandleStateChanged, which hides the main menu and shows
    // the fanfare, so this routine touches no menu itself.
    if (GameManager* game = _gameManager.Get()) game->SetGameState(GameStates::Swing);
}

// One press does one thing: each case that handles the key returns, from the topmost layer down.
// With the quit question open over the main menu, the first press closes it, and a second press is
// needed to open it again.
void MenuManager::Update() {
    if (!BackKeyDown()) return;
    QuitDialog* quit = QuitDialog::Instance();
    if (!quit) return;
    if (quit->IsOpen()) {
        quit->Close();
        return;
    }
    // The replay list lies over the main menu: the back key closes it first.
    if (ReplayListController* replays = Engine::Instance<ReplayListController>();
        replays && replays->IsOpen()) {
        replays->Close();
        return;
    }
    // Only the main menu itself, open and at rest in the menu state: a sub-menu's back key
    // returns to it first.
    const GameManager* game = _gameManager.Get();
    const MenuController* current = _currentMenu.Get();
    if (game && game->State() == GameStates::Menu && current &&
        current->MenuType == MenuTypes::MainMenu && !current->ButtonLock())
        quit->Open();
}

void MenuManager::OnQuit() {
    Engine::Application::Quit();
}

}  // namespace Gorsefield
