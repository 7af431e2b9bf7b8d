#include "game/scenes/MenusContent.h"

#include "engine/ui/MediaBindings.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/SoundPreferences.h"
#include "game/core/GameplayPuttUIController.h"
#include "game/core/HowToMenuController.h"
#include "game/core/MenuManager.h"
#include "game/core/UIManager.h"
#include "game/menus/FanfareScreen.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTerms.h"
#include "game/menus/ResultsMenuController.h"
#include "game/menus/ShopMenuController.h"
#include "game/menus/ShopScreen.h"

namespace Gorsefield {

namespace {

void BuildHuds(MenuArt& art, Engine::GameObject& canvas) {
    Engine::GameObject& layer = art.Fill("Huds", canvas);
    auto& manager = layer.AddComponent<UIManager>();

    // The ball HUD is never shown in a round; it stays an empty screen.
    ScreenParts ball = MakeScreen(art, layer, "GameplayBallMenuController", {});
    auto& ballHud = ball.root->AddComponent<UIController>();
    ballHud.Type = UITypes::GameplayBall;
    ballHud.SetMenuAnimator(ball.animator);
    manager.SetHud(&ballHud);

    ScreenParts putt = MakeScreen(art, layer, "GameplayPuttMenuController", {});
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
    SubMenuController& settings = BuildPlaceholderMenu(
        art, layer, "SettingsMenuController", MenuTypes::Settings,
        {MenuTerms::SETTINGS_TITLE, "icon_settings", "\u2699", "button_alt", false});
    // The settings screen owns the sound switches, so it stores the ones never set.
    settings.GetGameObject().AddComponent<SoundPreferencesDefaults>();
    manager.SetSubMenu(&settings);
    // The calendar will wait for the server's date; the spinner says so meanwhile.
    manager.SetSubMenu(&BuildPlaceholderMenu(
        art, layer, "DailyRewardsController", MenuTypes::DailyRewards,
        {MenuTerms::REWARDS_TITLE, "icon_loading", "\u21BB", "button_alt", true}));
    manager.SetSubMenu(
        &BuildPlaceholderMenu(art, layer, "TrophyController", MenuTypes::Trophies,
                              {MenuTerms::TROPHIES_TITLE, "icon_trophy", "\u2605", "gold", false}));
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
    BuildFanfare(runtime, canvas);
}

}  // namespace Gorsefield
