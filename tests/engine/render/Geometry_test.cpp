/*
 * Checks the arithmetic behind the display and filled images without opening a window. The
 * letterbox tests fit a 16:9 frame into a drawable and carry window points into that frame,
 * turning y from downwards to upwards. The argument test reads size and mode from a command line,
 * and the fill tests compare the cut rectangles and fans with figures worked out by hand.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string_view>
#include <vector>

#include "engine/render/Display.h"
#include "engine/render/Fill.h"

namespace Engine {
namespace {

// The tighter side sets the scale and the rest is split evenly: 1280 wide allows a height of 720,
// leaving (1024 - 720) / 2 = 152 above and below.
TEST(Letterbox, FitsTheAspectCentredInTheDrawable) {
    struct Case {
        int w, h;
        Rect expected;
    } cases[] = {
        {1280, 720, {0, 0, 1280, 720}},     // exact
        {1280, 1024, {0, 152, 1280, 720}},  // bars above and below
        {2000, 720, {360, 0, 1280, 720}},   // bars at the sides
        {2560, 1440, {0, 0, 2560, 1440}},   // high-DPI drawable
        {0, 0, {0, 0, 1, 1}},               // a minimised window still gives a frame
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LetterboxFor(c.w, c.h, 16.0f / 9.0f), c.expected) << c.w << "x" << c.h;
    }
}

TEST(Letterbox, WindowPointsBecomeFramePixelsFromTheBottomLeft) {
    // A 1280x1024 window point grid on a 2x drawable, frame letterboxed at y 304..1744.
    const Rect box = LetterboxFor(2560, 2048, 16.0f / 9.0f);
    // Points are first scaled to drawable pixels, here by 2, so y = 152 becomes 304, the top edge
    // of the box. Measured from the bottom of the frame, that is its full height, 1440.
    const Vector2 topLeft = WindowToFrame({0, 152}, {1280, 1024}, {2560, 2048}, box);
    EXPECT_NEAR(topLeft.x, 0.0f, 1e-3f);
    EXPECT_NEAR(topLeft.y, box.height, 1e-3f);
    const Vector2 bottomRight = WindowToFrame({1280, 872}, {1280, 1024}, {2560, 2048}, box);
    EXPECT_NEAR(bottomRight.x, 2560.0f, 1e-3f);
    EXPECT_NEAR(bottomRight.y, 0.0f, 1e-3f);
}

TEST(DisplayArguments, ReadsSizeAndModeAndRefusesBadSizes) {
    DisplayConfig c;
    std::string error;
    // Arguments that belong to others, such as --seed, are passed over without an error.
    const std::vector<std::string_view> good{"--seed", "4", "--size", "1600x900", "--fullscreen"};
    ASSERT_TRUE(DisplayConfig::FromArguments(good, c, error)) << error;
    EXPECT_EQ(c.width, 1600);
    EXPECT_EQ(c.height, 900);
    EXPECT_TRUE(c.fullscreen);
    // `c` is still fullscreen from the first call, and the list asks for both modes, so the later
    // argument has to win.
    const std::vector<std::string_view> windowed{"--fullscreen", "--windowed"};
    ASSERT_TRUE(DisplayConfig::FromArguments(windowed, c, error));
    EXPECT_FALSE(c.fullscreen);

    // These cover a missing half, a letter among the digits, sizes out of range and trailing text.
    // A refusal must leave the config's width as it was.
    for (const char* bad :
         {"1600", "x900", "16o0x900", "0x0", "100000x900", "-5x-5", "1600x900x2"}) {
        DisplayConfig d;
        const std::vector<std::string_view> args{"--size", bad};
        EXPECT_FALSE(DisplayConfig::FromArguments(args, d, error)) << bad;
        EXPECT_EQ(d.width, 1280) << "a refused size leaves the default";
    }
    const std::vector<std::string_view> missing{"--size"};
    EXPECT_FALSE(DisplayConfig::FromArguments(missing, c, error));
}

// `local` is the part of the rectangle to draw and `uv` the matching part of the image, so a fill
// uncovers the picture rather than squeezing it. A quarter from the right keeps 50 of 200 units,
// starting at 10 + 150 = 160 with u = 0.75. Amounts outside 0 to 1 are clamped, so 1.7 gives the
// whole rectangle and -1 a width of 0.
TEST(Fill, LinearFillsCutTheRectangleAndTheImageAlike) {
    const Rect r{10, 20, 200, 100};
    struct Case {
        FillMethod method;
        FillOrigin origin;
        float amount;
        Rect local, uv;
    } cases[] = {
        {FillMethod::Horizontal, FillOrigin::Left, 0.25f, {10, 20, 50, 100}, {0, 0, 0.25f, 1}},
        {FillMethod::Horizontal,
         FillOrigin::Right,
         0.25f,
         {160, 20, 50, 100},
         {0.75f, 0, 0.25f, 1}},
        {FillMethod::Vertical, FillOrigin::Bottom, 0.5f, {10, 20, 200, 50}, {0, 0, 1, 0.5f}},
        {FillMethod::Vertical, FillOrigin::Top, 0.5f, {10, 70, 200, 50}, {0, 0.5f, 1, 0.5f}},
        {FillMethod::Horizontal, FillOrigin::Left, 1.7f, {10, 20, 200, 100}, {0, 0, 1, 1}},
        {FillMethod::Horizontal, FillOrigin::Left, -1.0f, {10, 20, 0, 100}, {0, 0, 0, 1}},
    };
    for (const Case& c : cases) {
        const LinearFill f = ComputeLinearFill(r, c.method, c.origin, c.amount);
        EXPECT_EQ(f.local, c.local) << c.amount;
        EXPECT_EQ(f.uv, c.uv) << c.amount;
    }
}

TEST(Fill, RadialFillCoversItsShareOfASquare) {
    const Rect square{0, 0, 100, 100};
    for (FillOrigin origin :
         {FillOrigin::Bottom, FillOrigin::Right, FillOrigin::Top, FillOrigin::Left}) {
        for (bool clockwise : {true, false}) {
            // The amounts are multiples of an eighth on purpose. On a square, each eighth of a
            // turn starting from the middle of a side covers 50 * 50 / 2 = 1250, so area and
            // amount agree; at other angles they would not.
            for (float amount : {0.125f, 0.25f, 0.5f, 0.625f, 1.0f}) {
                const auto fan = ComputeRadialFill(square, origin, clockwise, amount);
                EXPECT_NEAR(PolygonArea(fan), amount * 10000.0f, 1.0f)
                    << static_cast<int>(origin) << " " << clockwise << " " << amount;
            }
        }
    }
    EXPECT_TRUE(ComputeRadialFill(square, FillOrigin::Bottom, true, 0.0f).empty());
}

TEST(Fill, RadialFillSweepsTheRightWay) {
    // From the bottom, a quarter clockwise covers the bottom-left quadrant.
    const auto fan = ComputeRadialFill({0, 0, 100, 100}, FillOrigin::Bottom, true, 0.25f);
    // Without this an empty fan would pass the loop below unchecked.
    ASSERT_GE(fan.size(), 3u);
    for (const Vector2& p : fan) {
        EXPECT_LE(p.x, 50.0f + 1e-3f);
        EXPECT_LE(p.y, 50.0f + 1e-3f);
    }
}

}  // namespace
}  // namespace Engine
