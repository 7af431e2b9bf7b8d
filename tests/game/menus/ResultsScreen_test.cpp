/*
 * Checks the results screen as the game builds it: that the builder fills in every part, that the
 * screen answers button presses inside the menus scene, and that its layout holds at several
 * window sizes. The first and last tests call BuildResultsParts on a bare canvas, without a
 * controller. The middle one builds the scene, enters the Results state and presses buttons by
 * object name, with waits between steps for the lock and the animations.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/Display.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/FlagRewardCodex.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/ResultsMenuController.h"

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

    // Buttons, labels and plain objects share one table as untyped pointers, since only null
    // matters here, and the name says which one is absent. A part added to ResultsMenuParts needs
    // a row of its own, or nothing here will notice that it was left out.
    const std::vector<std::pair<const char*, const void*>> widgets{
        {"replayButton", p.replayButton.Get()},
        {"menuButton", p.menuButton.Get()},
        {"adButton", p.adButton.Get()},
        {"everyplayButton", p.everyplayButton.Get()},
        {"distanceText", p.distanceText.Get()},
        {"bestText", p.bestText.Get()},
        {"coinDistanceText", p.coinDistanceText.Get()},
        {"coinFlagText", p.coinFlagText.Get()},
        {"coinTotalText", p.coinTotalText.Get()},
        {"adLoader", p.adLoader.Get()},
        {"adsNoConnection", p.adsNoConnection.Get()},
        {"appleShareIcon", p.appleShareIcon.Get()},
        {"googleShareIcon", p.googleShareIcon.Get()},
        {"doubleCoinsActive", p.doubleCoinsActive.Get()},
        {"rewardsAnimator", p.rewardsAnimator.Get()},
        {"closeRewardsButton", p.closeRewardsButton.Get()},
        {"rewardsDescription", p.rewardsDescription.Get()}};
    for (const auto& [name, widget] : widgets)
        EXPECT_NE(widget, nullptr) << name;

    // Scripts press these by name.
    const std::vector<std::pair<const Engine::Button*, std::string>> names{
        {p.replayButton.Get(), "ReplayButton"},
        {p.menuButton.Get(), "MenuButton"},
        {p.adButton.Get(), "AdButton"},
        {p.everyplayButton.Get(), "EveryplayButton"},
        {p.closeRewardsButton.Get(), "CloseRewardsButton"}};
    for (const auto& [button, name] : names) {
        // This stops the test on a null button, because the next line reads the object's name
        // through it.
        ASSERT_NE(button, nullptr) << name;
        EXPECT_EQ(button->GetGameObject().Name(), name);
    }

    // One filled icon for each reward, and three in all, rules out both a duplicate and an extra
    // entry for some other reward.
    for (RewardTypes reward : {RewardTypes::rainbow, RewardTypes::mascot, RewardTypes::coins}) {
        const auto count = std::count_if(p.rewardIcons.begin(), p.rewardIcons.end(),
                                         [reward](const RewardIcon& i) {
                                             return i.Reward == reward && i.Icon.Get() != nullptr;
                                         });
        EXPECT_EQ(count, 1) << static_cast<int>(reward);
    }
    EXPECT_EQ(p.rewardIcons.size(), 3u);
}

TEST_F(MenuSceneTest, TheResultsScreenOpensInTheSceneAndItsButtonsAndPanelAnswer) {
    BuildScene();
    auto* menu = runtime->FindObjectOfType<ResultsMenuController>(true);
    ASSERT_NE(menu, nullptr);
    // The manager must hand out this very screen for Results, or the state change below would open
    // something else.
    ASSERT_EQ(MenuManager::Instance()->Menu(MenuTypes::Results), menu);

    Game().SetGameState(GameStates::Results);
    Wait(0.6);  // past the open lock
    // Hidden objects are looked up too, and the whole parent chain has to be active. A name that
    // is not found counts as not shown, so the names in the negative checks must match the
    // builder's exactly.
    const auto shown = [this](const char* name) {
        Engine::GameObject* o = runtime->FindIncludingInactive(name);
        return o && o->ActiveInHierarchy();
    };
    // With no connection the ad button brings up the notice. The home button must still be there
    // beside it.
    EXPECT_TRUE(Engine::PressButtonNamed(*runtime, "AdButton"));
    EXPECT_TRUE(shown("AdsNoConnection"));
    EXPECT_TRUE(shown("MenuButton"));
    // Hidden while nothing records replays, but there for when something does.
    Engine::Transform* share = menu->GetTransform().Find("Content/Stage/Panel/EveryplayButton");
    // The share button is looked up by its path under the screen, which also ties down where the
    // builder puts it.
    ASSERT_NE(share, nullptr);
    EXPECT_NE(share->GetGameObject().GetComponent<Engine::Button>(), nullptr);

    // A shared replay's bonus opens the panel with its own picture; closing sends it away.
    menu->SetRewardData(RewardTypes::mascot, RewardTypes::none);
    Wait(0.5);
    EXPECT_TRUE(shown("MascotIcon"));
    EXPECT_FALSE(shown("RainbowIcon"));
    EXPECT_TRUE(Engine::PressButtonNamed(*runtime, "CloseRewardsButton"));
    Wait(0.5);
    // The close button sits on the rewards panel, so once it is inactive the panel has gone, and
    // the next bonus starts from a closed one.
    EXPECT_FALSE(shown("CloseRewardsButton"));

    // The rainbow bonus's flag runs through the tiers' numbers, so it reads without colours.
    menu->SetRewardData(RewardTypes::rainbow, RewardTypes::none);
    Wait(0.5);
    // This has to stop the test on failure, since the lookup below follows the icon's children
    // without checking for null.
    ASSERT_TRUE(shown("RainbowIcon"));
    const Engine::TextLabel& tier = *runtime->FindIncludingInactive("RainbowIcon")
                                         ->GetTransform()
                                         .Find("Cloth/RainbowTier/TierText")
                                         ->GetGameObject()
                                         .GetComponent<Engine::TextLabel>();
    const std::size_t tiers = FlagRewardCodex::Instance().FlagRewards.size();
    // With a single tier the number could never change, and the check for more than one text below
    // would fail for the wrong reason.
    ASSERT_GT(tiers, 1u);
    std::set<std::string> seen;
    // Sampling every 0.1 s, three times as often as there are tiers: 5 tiers would give 15 samples
    // over 1.5 s. The checks ask only for some change and no blank text, so they don't depend on
    // the exact pace of the animation.
    for (std::size_t i = 0; i < 3 * tiers; ++i) {
        seen.insert(tier.Text());
        Wait(0.1);
    }
    EXPECT_GT(seen.size(), 1u);
    EXPECT_EQ(seen.count(""), 0u);
    // The panel is closed again before the replay button is pressed, and the last wait gives the
    // screen time to hand over to the Swing state.
    EXPECT_TRUE(Engine::PressButtonNamed(*runtime, "CloseRewardsButton"));
    Wait(0.5);

    EXPECT_TRUE(Engine::PressButtonNamed(*runtime, "ReplayButton"));
    Wait(0.5);
    EXPECT_EQ(Game().State(), GameStates::Swing);
}

// A player saw the card off to one side with its buttons over its edge and the no-connection
// notice over the buttons. At every window shape the card and the button row stay centred and
// on screen, and none of them covers another.
TEST_F(MenuSceneTest, TheResultsScreenStaysCentredAndClearAtEveryWindowShape) {
    struct Shape {
        int width, height;
    };
    bool first = true;
    // Two 16:9 sizes, two 4:3 sizes and one wide 7:3 window, so the layout is tried with both
    // little and plenty of room at the sides.
    for (const Shape shape : {Shape{1920, 1080}, Shape{1280, 720}, Shape{960, 720},
                              Shape{1024, 768}, Shape{1680, 720}}) {
        SCOPED_TRACE(std::to_string(shape.width) + "x" + std::to_string(shape.height));
        // The first pass uses the runtime the test started with. Later passes tear that down and
        // set up a new one, and the last is left for the fixture's own TearDown, so each SetUp
        // gets exactly one TearDown.
        if (!std::exchange(first, false)) {  // a fresh runtime for each display
            TearDown();
            SetUp();
        }
        Engine::DisplayConfig config;
        config.width = shape.width;
        config.height = shape.height;
        // The display comes before the canvas and the screen, as the rectangles read below are
        // measured against this window's size.
        ASSERT_NE(Engine::CreateDisplay(*runtime, config), nullptr);
        Engine::GameObject& canvas = runtime->CreateObject("Canvas");
        canvas.AddComponent<Engine::RectTransform>();
        canvas.AddComponent<Engine::Canvas>();
        MenuArt art(*runtime);
        Engine::GameObject& content = art.Fill("Content", canvas);
        BuildResultsParts(art, content);
        // A wrong path is reported by name and yields an empty rectangle, so the remaining parts
        // are still measured. The reference captured here is to this pass's content only.
        const auto rect = [&content](const char* path) {
            Engine::Transform* t = content.GetTransform().Find(path);
            EXPECT_NE(t, nullptr) << path;
            return t ? t->GetGameObject().GetComponent<Engine::RectTransform>()->ScreenRect()
                     : Engine::Rect{};
        };
        const Engine::Rect frame{0, 0, static_cast<float>(shape.width),
                                 static_cast<float>(shape.height)};
        // The order matters: the checks below use index 0 for the card, 1 for the title, 2 for
        // home and 4 for double coins.
        const std::vector<std::pair<const char*, Engine::Rect>> parts{
            {"card", rect("Stage/Panel")},
            {"title", rect("Stage/Panel/TitleRibbon")},
            {"home", rect("Stage/MenuButton")},
            {"hit again", rect("Stage/ReplayButton")},
            {"double coins", rect("Stage/AdButton")},
            {"no connection", rect("Stage/AdsNoConnection")}};
        for (const auto& [name, r] : parts) {
            EXPECT_GE(r.x, frame.x) << name;
            EXPECT_GE(r.y, frame.y) << name;
            EXPECT_LE(r.XMax(), frame.XMax()) << name;
            EXPECT_LE(r.YMax(), frame.YMax()) << name;
        }
        // The title ribbon belongs to the card; every other pair must stay apart.
        for (std::size_t i = 0; i < parts.size(); ++i) {
            // Starting at i + 1 visits each pair once. Six parts make 15 pairs, and 14 are tested
            // once the card and its title are left out.
            for (std::size_t j = i + 1; j < parts.size(); ++j) {
                if (i == 0 && j == 1) continue;
                const Engine::Rect a = parts[i].second, b = parts[j].second;
                // Two rectangles are clear of each other when one ends before the other begins on
                // at least one axis. Edges that just touch count as apart.
                const bool apart =
                    a.XMax() <= b.x || b.XMax() <= a.x || a.YMax() <= b.y || b.YMax() <= a.y;
                EXPECT_TRUE(apart) << parts[i].first << " overlaps " << parts[j].first;
            }
        }
        const float middle = frame.Center().x;
        EXPECT_NEAR(parts[0].second.Center().x, middle, 1.0f) << "card";
        // The row is measured from the left edge of home to the right edge of double coins, so
        // these two must remain its outer buttons. In the 1680 wide window the midpoint must lie
        // within one pixel of 840.
        const float rowLeft = parts[2].second.x, rowRight = parts[4].second.XMax();
        EXPECT_NEAR((rowLeft + rowRight) / 2.0f, middle, 1.0f) << "button row";
    }
}

}  // namespace
}  // namespace Gorsefield
