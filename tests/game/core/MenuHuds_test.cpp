/*
 * Checks, on a built menu scene, that the game state decides which gameplay HUD is up, that the
 * putt button leads into a swing, and that a screen's button lock follows its animator. Each test
 * builds the scene first, because the managers and screens are looked up afterwards. Visibility is
 * read from the animator's play and stop triggers, and changes come from game states, a named
 * button or direct calls to show and hide.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/EventSystem.h"
#include "game/core/UIManager.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/ScreenAnimation.h"

namespace Gorsefield {
namespace {

using Testing::MenuSceneTest;
using GS = GameManager::GameStates;
using Tallowmere::TallowmereConstants;

// A null HUD counts as not shown, and when both triggers are set the stop one wins.
bool Shown(const UIController* hud) {
    return hud && hud->MenuAnimator()->GetBool(TallowmereConstants::PLAY_TRIGGER) &&
           !hud->MenuAnimator()->GetBool(TallowmereConstants::STOP_TRIGGER);
}

// A swing HUD built by another part of the scene, after the menus, and never wired by hand.
void AddSwingHud(Engine::Runtime& r, Engine::GameObject& canvas) {
    Engine::GameObject& hud = r.CreateObject("GameplaySwingMenuController", &canvas.GetTransform());
    auto& animator = hud.AddComponent<Engine::Animator>(ScreenAnimatorController({}));
    r.CreateObject(kScreenContent, &hud.GetTransform());
    auto& controller = hud.AddComponent<UIController>();
    // The test finds the HUD by this type; the object's name then proves that this late-built one
    // was found.
    controller.Type = UITypes::GameplaySwing;
    controller.SetMenuAnimator(&animator);
}

TEST_F(MenuSceneTest, EachStateShowsItsHudAndNoOther) {
    BuildScene(AddSwingHud);
    UIManager& huds = *UIManager::Instance();
    const UIController* swing = huds.Hud(UITypes::GameplaySwing);
    const UIController* ball = huds.Hud(UITypes::GameplayBall);
    const UIController* putt = huds.Hud(UITypes::GameplayPutt);
    ASSERT_TRUE(swing && ball && putt);
    EXPECT_EQ(swing->GetGameObject().Name(), "GameplaySwingMenuController");

    struct Row {
        GS state;
        bool swing, putt;
    };
    // The rows run in order on one scene, so each also checks that the HUD of the row before has
    // gone. Swing comes twice to show that its HUD returns after a reset.
    const std::vector<Row> rows{{GS::Menu, false, false},  {GS::Swing, true, false},
                                {GS::Ball, false, false},  {GS::Results, false, false},
                                {GS::Reset, false, false}, {GS::Swing, true, false},
                                {GS::Putt, false, true},   {GS::Menu, false, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(Tallowmere::ToString(row.state));
        Game().SetGameState(row.state);
        EXPECT_EQ(Shown(swing), row.swing);
        EXPECT_EQ(Shown(putt), row.putt);
        EXPECT_FALSE(Shown(ball));  // the round never shows the ball HUD
    }
}

TEST_F(MenuSceneTest, ThePuttButtonStartsASwing) {
    BuildScene();
    Game().SetGameState(GS::Putt);
    Wait(0.5);
    ASSERT_TRUE(Engine::PressButtonNamed(*runtime, "PuttButton"));
    EXPECT_EQ(Game().State(), GS::Swing);
}

TEST_F(MenuSceneTest, AScreenWhoseAnimatorIsOffKeepsItsLock) {
    BuildScene();
    // The how-to opens at once; the shop opens at the end of the frame that asked.
    MenuController& screen = *MenuManager::Instance()->Menu(MenuTypes::HowTo);
    Engine::GameObject& animatorObject = screen.MenuAnimator()->GetGameObject();
    struct Step {
        bool animatorActive;
        bool show;
        bool lockAfter;
    };
    // Created hidden (locked); only an active animator's screen changes its lock.
    const std::vector<Step> steps{
        {false, true, true}, {true, true, false}, {false, false, false}, {true, false, true}};
    // The order matters, as each step starts from the lock the last one left: a show with the
    // animator off leaves the lock on, and a hide with it off leaves the lock open.
    for (const Step& s : steps) {
        animatorObject.SetActive(s.animatorActive);
        s.show ? screen.Show() : screen.Hide();
        EXPECT_EQ(screen.ButtonLock(), s.lockAfter)
            << (s.animatorActive ? "active " : "inactive ") << (s.show ? "show" : "hide");
    }
}

}  // namespace
}  // namespace Gorsefield
