/*
 * Fills the canvas with two layers, one for the HUDs and one for the menus, and adds the fanfare
 * after them. Each layer object carries its own manager, and the screens built under it are
 * registered with that manager by pointer, so a new screen needs both its builder call and its
 * registration.
 */
#include "game/scenes/MenusContent.h"

#include "engine/ui/MediaBindings.h"
#include "engine/ui/RectTransform.h"
#include "game/core/GameplayPuttUIController.h"
#include "game/core/HowToMenuController.h"
#include "game/core/MenuManager.h"
#include "game/core/UIManager.h"
#include "game/menus/AuthenticationAccounts.h"
#include "game/menus/DailyRewardsController.h"
#include "game/menus/DailyRewardsScreen.h"
#include "game/menus/FanfareScreen.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTerms.h"
#include "game/menus/ResultsMenuController.h"
#include "game/menus/SettingsMenuController.h"
#include "game/menus/ShopMenuController.h"
#include "game/menus/ShopScreen.h"
#include "game/menus/TrophiesScreen.h"
#include "game/menus/TrophyMenuController.h"
#include "game/services/StorageManager.h"

namespace Gorsefield {

namespace {

void BuildHuds(MenuArt& art, Engine::GameObject& canvas) {
    Engine::GameObject& layer = art.Fill("Huds", canvas);
    auto& manager = layer.AddComponent<UIManager>();

    // The ball HUD is never shown in a round; it stays an empty screen.
    ScreenParts ball = MakeScreen(art, layer, "GameplayBallMenuController", {});
    // The plain UIController is enough for an empty screen; Type marks which HUD it is.
    auto& ballHud = ball.root->AddComponent<UIController>();
    ballHud.Type = UITypes::GameplayBall;
    ballHud.SetMenuAnimator(ball.animator);
    manager.SetHud(&ballHud);

    ScreenParts putt = MakeScreen(art, layer, "GameplayPuttMenuController", {});
    // Anchored to the middle of the bottom edge and raised by 140 units.
    Engine::Button& button =
        art.MakeButton("PuttButton", *putt.content, {0.5f, 0.0f}, {0.0f, 140.0f}, {420.0f, 150.0f},
                       "green_ok", MenuArt::Shape::Wide);
    art.Term("PuttText", button.GetGameObject(), MenuTerms::PUTT, 64.0f, art.C("text_light"));
    auto& puttHud = putt.root->AddComponent<GameplayPuttUIController>();
    puttHud.SetMenuAnimator(putt.animator);
    puttHud.SetPuttButton(&button);
    manager.SetHud(&puttHud);
}

void BuildMenuLayer(MenuArt& art, Engine::GameObject& canvas) {
    Engine::GameObject& layer = art.Fill("Menus", canvas);
    auto& manager = layer.AddComponent<MenuManager>();

    manager.SetMainMenu(&BuildMainMenu(art, layer));
    manager.SetSubMenu(&BuildHowToMenu(art, layer));
    manager.SetSubMenu(&BuildShopMenu(art, layer));
    SettingsMenuController& settings = BuildSettingsMenu(art, layer);
    // The accounts component lives on the settings object, next to the controller that uses it, so
    // the reference captured below holds as long as that object does.
    auto& accounts = settings.GetGameObject().AddComponent<AuthenticationAccounts>();
    settings.SetAccounts([&accounts]() -> AccountService* { return &accounts; });
    // Asks for the instance at each call instead of once at build time, so the settings menu
    // follows whatever StorageManager exists at that moment.
    settings.SetCloudStore([]() -> CloudProfileStore* { return StorageManager::Instance(); });
    manager.SetSubMenu(&settings);
    manager.SetSubMenu(&BuildDailyRewardsMenu(art, layer));
    manager.SetSubMenu(&BuildTrophiesMenu(art, layer));
    // The results and the fanfare overlay go in through SetMenu, unlike the sub-menus above.
    manager.SetMenu(&BuildResultsMenu(art, layer));
    manager.SetMenu(&BuildFanfareOverlay(art, layer));
}

}  // namespace

void BuildMenus(Engine::Runtime& runtime, Engine::GameObject& canvas) {
    // Screens start switched off, so no widget wakes to register what their animators drive.
    Engine::EnsureMediaBindings(runtime);
    MenuArt art(runtime);
    BuildHuds(art, canvas);
    BuildMenuLayer(art, canvas);
    // Takes the canvas itself, not the menu layer; the overlay registered with the MenuManager is
    // built separately in BuildMenuLayer.
    BuildFanfare(runtime, canvas);
}

}  // namespace Gorsefield
