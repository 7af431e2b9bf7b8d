#include "game/menus/FocusMark.h"

#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuTestSupport.h"

namespace Gorsefield {
namespace {

using Testing::MenuSceneTest;

// Keys and pads see which button they are on: a bar under it, and under no other.
TEST_F(MenuSceneTest, AFocusedButtonHasABarUnderItThatFollowsTheFocus) {
    Engine::GameObject& canvas = BareCanvas();
    MenuArt art(*runtime);
    Engine::Button& left = art.MakeButton("Left", canvas, {0.5f, 0.5f}, {-300.0f, 0.0f},
                                          {200.0f, 100.0f}, "button", MenuArt::Shape::Wide);
    Engine::Button& right = art.MakeButton("Right", canvas, {0.5f, 0.5f}, {300.0f, 0.0f},
                                           {200.0f, 100.0f}, "button", MenuArt::Shape::Wide);
    const auto mark = [](Engine::Button& b) {
        return b.GetGameObject().GetComponent<FocusMark>()->Mark();
    };
    const auto shown = [&](Engine::Button& b) { return mark(b) && mark(b)->ActiveInHierarchy(); };
    runtime->Step();
    EXPECT_EQ(mark(left), nullptr);  // nothing made before a key is used

    Engine::EventSystem& events = Engine::EventSystem::Of(*runtime);
    events.SetFocused(&left);
    runtime->Step();
    ASSERT_TRUE(shown(left));
    EXPECT_FALSE(shown(right));
    const Engine::Rect bar = mark(left)->GetComponent<Engine::RectTransform>()->ScreenRect();
    const Engine::Rect button = left.GetComponent<Engine::RectTransform>()->ScreenRect();
    EXPECT_LT(bar.YMax(), button.y);  // below the button, covering none of it
    EXPECT_GT(bar.x, button.x);
    EXPECT_LT(bar.XMax(), button.XMax());

    events.SetFocused(&right);
    runtime->Step();
    EXPECT_FALSE(shown(left));
    EXPECT_TRUE(shown(right));
    // A button that cannot be pressed shows no bar, focused or not.
    right.SetInteractable(false);
    runtime->Step();
    EXPECT_FALSE(shown(right));
}

}  // namespace
}  // namespace Gorsefield
