#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTestSupport.h"

namespace Gorsefield {
namespace {

using Testing::MenuSceneTest;

// The controller skips a widget it is not given, so a part the builder forgets to hand over
// would only show as a screen that silently stops working.
TEST_F(MenuSceneTest, TheResultsScreenHandsEveryWidgetToItsController) {
    Engine::GameObject& canvas = runtime->CreateObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    MenuArt art(*runtime);
    const ResultsMenuParts p = BuildResultsParts(art, art.Fill("Content", canvas));

    const std::vector<std::pair<const char*, const void*>> widgets{
        {"replayButton", p.replayButton},
        {"menuButton", p.menuButton},
        {"adButton", p.adButton},
        {"everyplayButton", p.everyplayButton},
        {"distanceText", p.distanceText},
        {"bestText", p.bestText},
        {"coinDistanceText", p.coinDistanceText},
        {"coinFlagText", p.coinFlagText},
        {"coinTotalText", p.coinTotalText},
        {"adLoader", p.adLoader},
        {"adsNoConnection", p.adsNoConnection},
        {"appleShareIcon", p.appleShareIcon},
        {"googleShareIcon", p.googleShareIcon},
        {"doubleCoinsActive", p.doubleCoinsActive},
        {"rewardsAnimator", p.rewardsAnimator},
        {"closeRewardsButton", p.closeRewardsButton},
        {"rewardsDescription", p.rewardsDescription}};
    for (const auto& [name, widget] : widgets)
        EXPECT_NE(widget, nullptr) << name;

    // Scripts press these by name.
    const std::vector<std::pair<const Engine::Button*, std::string>> names{
        {p.replayButton, "ReplayButton"},
        {p.menuButton, "MenuButton"},
        {p.adButton, "AdButton"},
        {p.everyplayButton, "EveryplayButton"},
        {p.closeRewardsButton, "CloseRewardsButton"}};
    for (const auto& [button, name] : names) {
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->GetGameObject().Name(), name);
    }

    for (RewardTypes reward : {RewardTypes::rainbow, RewardTypes::mascot, RewardTypes::coins}) {
        const auto count = std::count_if(
            p.rewardIcons.begin(), p.rewardIcons.end(),
            [reward](const RewardIcon& i) { return i.Reward == reward && i.Icon != nullptr; });
        EXPECT_EQ(count, 1) << static_cast<int>(reward);
    }
    EXPECT_EQ(p.rewardIcons.size(), 3u);
}

TEST_F(MenuSceneTest, TheResultsScreenOpensInTheSceneAndItsButtonsAndPanelAnswer) {
    BuildScene();
    auto* menu = runtime->FindObjectOfType<ResultsMenuController>(true);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(MenuManager::Instance()->Menu(MenuTypes::Results), menu);

    Game().SetGameState(GameStates::Results);
    Wait(0.6);  // past the open lock
    const auto shown = [this](const char* name) {
        Engine::GameObject* o = runtime->FindIncludingInactive(name);
        return o && o->ActiveInHierarchy();
    };
    EXPECT_TRUE(Engine::PressButtonNamed(*runtime, "AdButton"));
    EXPECT_TRUE(shown("AdsNoConnection"));
    EXPECT_TRUE(shown("MenuButton"));
    // Hidden while nothing records replays, but there for when something does.
    Engine::Transform* share = menu->GetTransform().Find("Content/Panel/EveryplayButton");
    ASSERT_NE(share, nullptr);
    EXPECT_NE(share->GetGameObject().GetComponent<Engine::Button>(), nullptr);

    // A shared replay's bonus opens the panel with its own picture; closing sends it away.
    menu->SetRewardData(RewardTypes::mascot, RewardTypes::none);
    Wait(0.5);
    EXPECT_TRUE(shown("MascotIcon"));
    EXPECT_FALSE(shown("RainbowIcon"));
    EXPECT_TRUE(Engine::PressButtonNamed(*runtime, "CloseRewardsButton"));
    Wait(0.5);
    EXPECT_FALSE(shown("CloseRewardsButton"));

    EXPECT_TRUE(Engine::PressButtonNamed(*runtime, "ReplayButton"));
    Wait(0.5);
    EXPECT_EQ(Game().State(), GameStates::Swing);
}

}  // namespace
}  // namespace Gorsefield
