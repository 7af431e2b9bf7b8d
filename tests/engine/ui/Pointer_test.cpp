/*
 * Sends taps, drags, wheel turns and key presses to a canvas and checks which widget answers,
 * through the `clicks` string, the widgets' tints and the scroll position. Points are written in
 * canvas units, with y growing upward, and go through Screen before they are pushed as input.
 * Pushed events take effect when the runtime steps, so a step stands between input and check. The
 * scroll tests add a fixture with a list three views tall, whose round sizes let every expected
 * position be worked out by hand.
 */
#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Toggle.h"

namespace Engine {
namespace {

using UiTest::UiFixture;

TEST_F(UiFixture, HitTestingFindsTheTopmostWidgetFirst) {
    MakeButton("Under", {100, 100, 400, 400});
    MakeButton("Over", {200, 200, 100, 100});
    GameObject& label = Widget("Label", {220, 220, 20, 20}, &runtime.Find("Over")->GetTransform());
    Image& deco = label.AddComponent<Image>();
    deco.SetRaycastTarget(false);

    const auto hits = Events().RaycastAll(Screen({250, 250}));
    ASSERT_EQ(hits.size(), 2u) << "the label is no target; canvas and its two buttons' images are";
    EXPECT_EQ(hits[0]->Name(), "Over");
    EXPECT_EQ(hits[1]->Name(), "Under");
    // Over spans 200 to 300 on both axes and Under 100 to 500, so (150, 150) lies in Under alone
    // and (50, 50) in neither, which gives null.
    EXPECT_EQ(Events().Raycast(Screen({150, 150}))->Name(), "Under");
    EXPECT_EQ(Events().Raycast(Screen({50, 50})), nullptr);

    Tap({250, 250});
    Tap({150, 150});
    Tap({50, 50});
    EXPECT_EQ(clicks, "Over;Under;");
}

TEST_F(UiFixture, HigherCanvasesAreHitFirst) {
    MakeButton("Low", {0, 0, 500, 500});
    GameObject& top = runtime.CreateObject("TopCanvas");
    top.AddComponent<Canvas>().SetSortingOrder(5);
    MakeButton("High", {0, 0, 500, 500}, &top.GetTransform());
    // Both buttons cover the same rectangle; the canvas with order 5 takes the tap ahead of the
    // one with order 1.
    canvas->SetSortingOrder(1);
    Tap({10, 10});
    EXPECT_EQ(clicks, "High;");
}

TEST_F(UiFixture, DisabledButtonsBlockTapsAndLookFaded) {
    MakeButton("Under", {0, 0, 500, 500});
    Button& locked = MakeButton("Locked", {100, 100, 200, 200});
    GameObject& text = Widget("Text", {120, 120, 50, 50}, &locked.GetTransform());
    Image& glyph = text.AddComponent<Image>();
    locked.SetInteractable(false);
    runtime.Step();
    Tap({150, 150});
    EXPECT_EQ(clicks, "") << "no click, and the button under it gets none either";
    // Pressing from code is refused as a tap is. The last check, a lone "Locked;", also shows that
    // these two calls recorded nothing.
    EXPECT_FALSE(locked.Click());
    EXPECT_FALSE(PressButtonNamed(runtime, "Locked"));
    EXPECT_EQ(locked.GetComponent<Image>()->Tint(), Color(1, 1, 1, 0.4f));
    EXPECT_EQ(glyph.Tint(), Color(1, 1, 1, 0.4f)) << "children take the tint too";

    locked.SetInteractable(true);
    runtime.Step();
    EXPECT_EQ(glyph.Tint().a, 1.0f);
    EXPECT_TRUE(PressButtonNamed(runtime, "Locked"));
    EXPECT_EQ(clicks, "Locked;");
}

TEST_F(UiFixture, APressClicksOnlyWhenReleasedOnTheSameButton) {
    Button& a = MakeButton("A", {0, 0, 100, 100});
    MakeButton("B", {200, 0, 100, 100});
    runtime.GetInput().Push({InputEvent::Kind::PointerDown, Screen({50, 50})});
    runtime.Step();
    EXPECT_EQ(a.CurrentState(), Selectable::State::Pressed);
    EXPECT_EQ(a.GetComponent<Image>()->Tint(), a.Colors().pressed);
    // The move and the release are queued together, ending inside B (x 200 to 300) after a press
    // inside A (x 0 to 100). Neither the button pressed nor the one released on may click.
    runtime.GetInput().Push({InputEvent::Kind::PointerMove, Screen({250, 50})});
    runtime.GetInput().Push({InputEvent::Kind::PointerUp, Screen({250, 50})});
    runtime.Step();
    runtime.Step();
    EXPECT_EQ(clicks, "");
    EXPECT_NE(a.CurrentState(), Selectable::State::Pressed);
}

TEST_F(UiFixture, CanvasGroupsLockAndLetThrough) {
    MakeButton("Under", {0, 0, 500, 500});
    GameObject& panel = Widget("Panel", {0, 0, 500, 500});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    MakeButton("Inside", {0, 0, 100, 100}, &panel.GetTransform());
    group.interactable = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, "") << "locked, and still in the way";
    // The group is still not interactable here; it only stops catching hits, with its children, so
    // the tap falls through to Under.
    group.blocksRaycasts = false;
    Tap({50, 50});
    EXPECT_EQ(clicks, "Under;");
}

TEST_F(UiFixture, TogglesFlipAndShowTheirCheck) {
    GameObject& o = Widget("Sound", {0, 0, 100, 100});
    o.AddComponent<Image>();
    Toggle& t = o.AddComponent<Toggle>();
    GameObject& check = Widget("Check", {10, 10, 80, 80}, &o.GetTransform());
    Image& mark = check.AddComponent<Image>();
    t.SetCheckGraphic(&mark);
    std::vector<bool> changes;
    t.OnValueChanged.Listen([&](bool on) { changes.push_back(on); });
    EXPECT_FALSE(mark.Enabled());
    Tap({50, 50});
    EXPECT_TRUE(t.IsOn());
    EXPECT_TRUE(mark.Enabled());
    EXPECT_TRUE(PressButtonNamed(runtime, "Sound"));
    EXPECT_FALSE(t.IsOn());
    // This third change must leave no entry in `changes`, which holds just the tap's true and the
    // named press's false.
    t.SetIsOnWithoutNotify(true);
    EXPECT_EQ(changes, (std::vector<bool>{true, false}));
}

// A view of 300 by 300 over content 900 tall leaves 600 units to scroll, so the normalized y is 1
// minus the distance scrolled over 600: 1 at the top, 0 at the bottom.
class ScrollFixture : public UiFixture {
protected:
    ScrollFixture() {
        GameObject& viewObject = Widget("View", {100, 100, 300, 300});
        viewObject.AddComponent<Image>();
        view = &viewObject.AddComponent<ScrollView>();
        // With no coasting after a release, the position follows from the drag distance alone.
        view->inertia = false;
        GameObject& contentObject = runtime.CreateObject("Content", &viewObject.GetTransform());
        content = &contentObject.AddComponent<RectTransform>();
        // Anchored to the view's top edge at full width, with the pivot on its own top edge, the
        // content hangs down from there and its size delta's y is its whole height.
        content->SetAnchors({0, 1}, {1, 1});
        content->SetPivot({0.5f, 1});
        content->SetSizeDelta({0, 900});  // three views tall
        view->SetContent(content);
        for (int i = 0; i < 9; ++i) {
            Button& row = MakeButton("Row" + std::to_string(i), {0, 0, 300, 100},
                                     &contentObject.GetTransform());
            auto* rt = row.GetComponent<RectTransform>();
            // Each row's top-left corner is pinned 100 * i below the content's top, so Rows 0 to 2
            // fill the view and Row 3 starts exactly at its lower edge.
            rt->Place({0, 1}, {0, -100.0f * i}, {300, 100}, {0, 1});
        }
    }
    // Steps the runtime after the press, after each move and after the release, so the drag is
    // seen as gradual motion. From y 150 to 450 in 5 steps, the pointer passes 210, 270, 330 and
    // 390.
    void Drag(Vector2 from, Vector2 to, int steps = 5) {
        runtime.GetInput().Push({InputEvent::Kind::PointerDown, Screen(from)});
        runtime.Step();
        for (int i = 1; i <= steps; ++i) {
            runtime.GetInput().Push(
                {InputEvent::Kind::PointerMove, Screen(from + (to - from) * (i / float(steps)))});
            runtime.Step();
        }
        runtime.GetInput().Push({InputEvent::Kind::PointerUp, Screen(to)});
        runtime.Step();
    }
    ScrollView* view = nullptr;
    RectTransform* content = nullptr;
};

TEST_F(ScrollFixture, DraggingScrollsAndIsNoClick) {
    EXPECT_FLOAT_EQ(view->NormalizedPosition().y, 1.0f) << "starts at the top";
    Drag({250, 150}, {250, 450});  // drag up by 300 (clamped inside the view at 400)
    EXPECT_EQ(clicks, "") << "the row under the finger is not clicked";
    // 300 of the 600 units are scrolled: 1 - 300 / 600 = 0.5.
    EXPECT_NEAR(view->NormalizedPosition().y, 0.5f, 0.02f);
    // Two drags of 190 ask for 380 where only 300 remain, so the end must hold the content. The
    // three drags of 290 back overshoot the top in the same way.
    Drag({250, 200}, {250, 390});
    Drag({250, 200}, {250, 390});
    EXPECT_NEAR(view->NormalizedPosition().y, 0.0f, 1e-4f) << "stops at the bottom edge";
    Drag({250, 390}, {250, 100}, 10);
    Drag({250, 390}, {250, 100}, 10);
    Drag({250, 390}, {250, 100}, 10);
    EXPECT_NEAR(view->NormalizedPosition().y, 1.0f, 1e-4f);
    Tap({250, 350});
    EXPECT_EQ(clicks, "Row0;") << "a tap is still a click";
}

TEST_F(ScrollFixture, WheelAndNormalizedPositionMoveTheContentAndMaskClipsHits) {
    view->SetNormalizedPosition({0, 0});
    EXPECT_NEAR(view->NormalizedPosition().y, 0.0f, 1e-4f);
    view->SetNormalizedPosition({0, 1});
    // The scroll event carries only an amount, so the pointer is put over the view first. Three
    // notches move the content 120 units, 40 each, giving 0.8.
    runtime.GetInput().Push({InputEvent::Kind::PointerMove, Screen({250, 250})});
    runtime.GetInput().Push({InputEvent::Kind::Scroll, {0, -3}});
    runtime.Step();
    EXPECT_NEAR(view->NormalizedPosition().y, 1.0f - 120.0f / 600.0f, 1e-3f);
    // Row 3 hangs below the view at the start: outside the mask it takes no taps.
    view->SetNormalizedPosition({0, 1});
    // Row 3 covers y 0 to 100 here and the view ends at 100, so without clipping this tap would
    // click it.
    Tap({250, 50});
    EXPECT_EQ(clicks, "");
}

// Keys and pads have no wheel: moving the focus onto a row out of sight scrolls it in, the
// least that shows it, and no further than the content goes.
TEST_F(ScrollFixture, MovingTheFocusOntoAHiddenRowScrollsItIntoTheView) {
    // Compares vertical edges only, with half a pixel of slack for rounding in the scaled
    // rectangles.
    const auto inView = [this](const char* row) {
        const Rect r = runtime.Find(row)->GetComponent<RectTransform>()->ScreenRect();
        const Rect v = view->GetComponent<RectTransform>()->ScreenRect();
        return r.y >= v.y - 0.5f && r.YMax() <= v.YMax() + 0.5f;
    };
    Key("Down");  // the first key focuses the first row, already in view
    ASSERT_EQ(Events().Focused()->Name(), "Row0");
    EXPECT_FLOAT_EQ(view->NormalizedPosition().y, 1.0f);
    Key("Down");
    Key("Down");
    EXPECT_FLOAT_EQ(view->NormalizedPosition().y, 1.0f) << "Row2 is the view's last";
    Key("Pad:dpdown");
    EXPECT_EQ(Events().Focused()->Name(), "Row3");
    EXPECT_TRUE(inView("Row3"));
    // Row 3 ends 400 below the content's top and the view shows 300, so 100 units suffice: 1 - 100
    // / 600 = 5 / 6.
    EXPECT_NEAR(view->NormalizedPosition().y, 5.0f / 6.0f, 1e-4f) << "one row down, no more";
    // Five presses reach Row 8 from Row 3; the sixth finds nothing below and must leave the focus
    // there.
    for (int i = 0; i < 6; ++i)
        Key("Down");
    EXPECT_EQ(Events().Focused()->Name(), "Row8");
    EXPECT_TRUE(inView("Row8"));
    EXPECT_NEAR(view->NormalizedPosition().y, 0.0f, 1e-4f);
    for (int i = 0; i < 8; ++i)
        Key("Up");
    EXPECT_TRUE(inView("Row0"));
    EXPECT_NEAR(view->NormalizedPosition().y, 1.0f, 1e-4f);
    EXPECT_EQ(clicks, "") << "moving the focus presses nothing";
}

}  // namespace
}  // namespace Engine
