#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "UiFixture.h"
#include "engine/render/Display.h"
#include "engine/ui/RectTransform.h"

namespace Engine {
namespace {

using UiTest::UiFixture;

TEST(RectLayout, AnchorsPivotAndSizeDeltaPlaceTheRectangle) {
    const Rect parent{0, 0, 1000, 500};
    struct Case {
        Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
        Vector2 pivotAt;
        Rect local;
    } cases[] = {
        // A fixed box anchored at the centre.
        {{0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0, 0},
         {100, 50},
         {500, 250},
         {-50, -25, 100, 50}},
        // Top-right corner, pivot at its own top-right, pulled in by 20.
        {{1, 1}, {1, 1}, {1, 1}, {-20, -20}, {100, 50}, {980, 480}, {-100, -50, 100, 50}},
        // Stretched across with a 10-unit inset on each side.
        {{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-20, -20}, {500, 250}, {-490, -240, 980, 480}},
        // Stretched horizontally along the bottom, 80 tall.
        {{0, 0}, {1, 0}, {0.5f, 0}, {0, 10}, {0, 80}, {500, 10}, {-500, 0, 1000, 80}},
    };
    for (const Case& c : cases) {
        RectTransform rt;
        rt.SetAnchors(c.anchorMin, c.anchorMax);
        rt.SetPivot(c.pivot);
        rt.SetAnchoredPosition(c.position);
        rt.SetSizeDelta(c.sizeDelta);
        EXPECT_EQ(rt.PivotPositionIn(parent), c.pivotAt);
        EXPECT_EQ(rt.LocalRectIn(parent), c.local);
    }
}

TEST(RectLayout, StretchTakesInsetsFromEachEdge) {
    RectTransform rt;
    rt.Stretch({10, 20}, {-30, -40});
    const Rect parent{0, 0, 200, 100};
    const Rect r = rt.LocalRectIn(parent);
    const Vector2 at = rt.PivotPositionIn(parent);
    EXPECT_EQ(Rect(at.x + r.x, at.y + r.y, r.width, r.height), (Rect{10, 20, 160, 40}));
}

TEST_F(UiFixture, CanvasScalesTheReferenceResolutionToTheFrame) {
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f / 3.0f);
    GameObject& panel = Widget("Panel", {960, 540, 200, 100});
    const Rect r = panel.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_FLOAT_EQ(r.x, 640.0f);
    EXPECT_FLOAT_EQ(r.y, 360.0f);
    EXPECT_NEAR(r.width, 200.0f * 2 / 3, 1e-3f);
    EXPECT_NEAR(r.height, 100.0f * 2 / 3, 1e-3f);
    // A wider frame with width and height matched half each.
    canvas->SetReferenceResolution({640, 360});
    canvas->SetMatchWidthOrHeight(0.0f);
    EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2.0f);
}

// Laid out for 1920x1080, a screen must stay whole on frames of other shapes: expanding fits
// the reference inside and grows the canvas along the longer side; matching halfway (the
// blend) lets a 4:3 frame cut the sides and a 21:9 frame the top and bottom.
TEST(CanvasScreenMatch, ExpandKeepsTheWholeReferenceOnEveryFrameShape) {
    struct Case {
        int width, height;
        float expand;
        Vector2 canvasSize;
    } cases[] = {
        {1280, 720, 2.0f / 3.0f, {1920, 1080}},
        {960, 720, 0.5f, {1920, 1440}},
        {1680, 720, 2.0f / 3.0f, {2520, 1080}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
        Runtime runtime;
        DisplayConfig config;
        config.width = c.width;
        config.height = c.height;
        ASSERT_NE(CreateDisplay(runtime, config), nullptr);
        Canvas& canvas = runtime.CreateObject("Canvas").AddComponent<Canvas>();
        EXPECT_FLOAT_EQ(canvas.ScaleFactor(), c.expand);
        const Rect root = canvas.RootLayout().local;
        EXPECT_NEAR(root.width, c.canvasSize.x, 0.01f);
        EXPECT_NEAR(root.height, c.canvasSize.y, 0.01f);

        canvas.SetScreenMatch(Canvas::ScreenMatch::Match);
        const float blend = std::sqrt(static_cast<float>(c.width) / 1920.0f *
                                      static_cast<float>(c.height) / 1080.0f);
        EXPECT_NEAR(canvas.ScaleFactor(), blend, 1e-5f);
    }
}

TEST_F(UiFixture, TransformScaleAndOffsetApplyAboutThePivot) {
    GameObject& panel = Widget("Panel", {300, 300, 300, 150});
    panel.GetComponent<RectTransform>()->SetPivot({0.5f, 0.5f});
    panel.GetComponent<RectTransform>()->SetAnchoredPosition(
        {450, 375});  // same place, centred pivot
    panel.GetTransform().SetLocalScale({2, 2, 1});
    panel.GetTransform().SetLocalPosition({30, 0, 0});
    const Rect r = panel.GetComponent<RectTransform>()->ScreenRect();
    EXPECT_NEAR(r.Center().x, (450 + 30) * 2.0f / 3.0f, 1e-3f);
    EXPECT_NEAR(r.width, 600 * 2.0f / 3.0f, 1e-3f);
    GameObject& child = Widget("Child", {0, 0, 10, 10}, &panel.GetTransform());
    // The child's corner sits at the parent's scaled bottom-left.
    EXPECT_NEAR(child.GetComponent<RectTransform>()->ScreenRect().x, r.x, 1e-3f);
    EXPECT_NEAR(child.GetComponent<RectTransform>()->ScreenRect().width, 20 * 2.0f / 3.0f, 1e-3f);
}

}  // namespace
}  // namespace Engine
