#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Button.h"
#include "game/core/MenuTypes.h"
#include "game/menus/MenuArt.h"
#include "game/menus/ScreenAnimation.h"

namespace Gorsefield {

// The screens' controllers: a builder's caller includes the ones it drives.
class HowToMenuController;
class MainMenuController;
class MenuController;
class ResultsMenuController;
class SettingsMenuController;
class SubMenuController;
struct ResultsMenuParts;

// A screen as built: its object (which stays active and holds the controller and the
// animator) and the content the animator slides, fades and switches off.
struct ScreenParts {
    Engine::GameObject* root = nullptr;
    Engine::GameObject* content = nullptr;
    Engine::Animator* animator = nullptr;
};
ScreenParts MakeScreen(MenuArt& art, Engine::GameObject& layer, const std::string& name,
                       const ScreenMotion& motion);

// The frame every sub-menu shares: the world dimmed behind, a panel with a title ribbon and
// a back button in its top-left corner.
struct DialogParts {
    Engine::GameObject* panel = nullptr;
    Engine::Button* backButton = nullptr;
};
DialogParts MakeDialog(MenuArt& art, Engine::GameObject& content, const std::string& titleTerm,
                       Engine::Vector2 size);

// The screens, each under `layer`, named after the manager's field that holds it.
MainMenuController& BuildMainMenu(MenuArt& art, Engine::GameObject& layer);
HowToMenuController& BuildHowToMenu(MenuArt& art, Engine::GameObject& layer);
// The sound switches, the language, clearing the progress, the account window, the links and
// the credits.
SettingsMenuController& BuildSettingsMenu(MenuArt& art, Engine::GameObject& layer);
// The screen after a drive: distance, best drive, the coins card, hit again, home, double coins
// by video, share, and the panel that announces a shared replay's bonus.
ResultsMenuController& BuildResultsMenu(MenuArt& art, Engine::GameObject& layer);
// The results screen's widgets under `content`, as its controller drives them.
ResultsMenuParts BuildResultsParts(MenuArt& art, Engine::GameObject& content);

// A sub-menu that is not built yet: its title, a picture, a line saying it is on its way and
// the back button, so the menu stack works end to end.
struct PlaceholderLook {
    std::string titleTerm;
    std::string iconArt;
    std::string iconSymbol;
    std::string colour;  // palette name of the icon's badge
    bool spinner = false;
};
SubMenuController& BuildPlaceholderMenu(MenuArt& art, Engine::GameObject& layer,
                                        const std::string& name, MenuTypes type,
                                        const PlaceholderLook& look);
// The overlay shown over the swing; empty until the fanfare arrives.
MenuController& BuildFanfareOverlay(MenuArt& art, Engine::GameObject& layer);

}  // namespace Gorsefield
