#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/Display.h"
#include "engine/render/Screenshot.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FontLibrary.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "engine/ui/TextRenderer.h"

namespace Engine {
namespace {

// Straight-alpha "over" of one 8-bit layer pixel onto an opaque colour, tinted.
void Over(float* dst, const std::uint8_t* src, Color tint) {
    const float a = src[3] / 255.0f * tint.a;
    const float c[3] = {src[0] / 255.0f * tint.r, src[1] / 255.0f * tint.g,
                        src[2] / 255.0f * tint.b};
    for (int i = 0; i < 3; ++i)
        dst[i] = c[i] * a + dst[i] * (1.0f - a);
}

// The glow drawn on its own, tinted, then the text without it on top, lands where the one
// picture of both would, and looks the same to a step or two of 8-bit rounding.
TEST(TextGlow, TheTintedLayerUnderTheTextMatchesTheWholePicture) {
    Runtime rt;
    _TTF_Font* font = rt.GetSubsystem<FontLibrary>().Get("DejaVu Sans", true, 48);
    ASSERT_NE(font, nullptr);
    const std::vector<std::string> lines{"Tap to play", "again"};
    struct Case {
        float outlineWidth;
        Color glow;
        float power;
    } cases[] = {
        {0.0f, {1.0f, 0.9f, 0.1f, 1.0f}, 0.5f},
        {0.6f, {1.0f, 0.2f, 0.1f, 0.7f}, 1.0f},
        {0.3f, {0.2f, 0.4f, 1.0f, 0.5f}, 0.1f},
    };
    for (const Case& c : cases) {
        TextStyle style;
        style.pixelSize = 48;
        style.align = TextAlignX::Center;
        style.color = {1.0f, 1.0f, 0.8f, 1.0f};
        style.outlineColor = {0.1f, 0.0f, 0.3f, 1.0f};
        style.outlineWidth = c.outlineWidth;
        style.glowColor = c.glow;
        style.glowPower = c.power;
        const TextRaster whole = RenderTextBlock(font, lines, style);
        const TextRaster glow = RenderGlowBlock(font, lines, style);
        TextStyle plain = style;
        plain.glowPower = 0.0f;
        const TextRaster text = RenderTextBlock(font, lines, plain);
        ASSERT_TRUE(whole.bitmap && glow.bitmap && text.bitmap);
        ASSERT_EQ(glow.bitmap->width, whole.bitmap->width);
        ASSERT_EQ(glow.bitmap->height, whole.bitmap->height);
        ASSERT_EQ(glow.padding, whole.padding);
        const int shift = glow.padding - text.padding;
        ASSERT_EQ(text.bitmap->width + 2 * shift, whole.bitmap->width);

        float worst = 0.0f;
        const Bitmap& w = *whole.bitmap;
        for (int y = 0; y < w.height; ++y) {
            for (int x = 0; x < w.width; ++x) {
                float one[3] = {0.2f, 0.5f, 0.3f}, layered[3] = {0.2f, 0.5f, 0.3f};
                Over(one, w.At(x, y), Color::White());
                Over(layered, glow.bitmap->At(x, y), c.glow);
                const int tx = x - shift, ty = y - shift;
                if (tx >= 0 && ty >= 0 && tx < text.bitmap->width && ty < text.bitmap->height)
                    Over(layered, text.bitmap->At(tx, ty), Color::White());
                for (int i = 0; i < 3; ++i)
                    worst = std::max(worst, std::fabs(one[i] - layered[i]) * 255.0f);
            }
        }
        EXPECT_LE(worst, 2.5f) << "outline " << c.outlineWidth << ", power " << c.power;
    }
}

TEST(TextGlow, NoPowerNoLayer) {
    Runtime rt;
    _TTF_Font* font = rt.GetSubsystem<FontLibrary>().Get("DejaVu Sans", false, 20);
    ASSERT_NE(font, nullptr);
    TextStyle style;
    style.pixelSize = 20;
    style.glowColor = Color::White();
    EXPECT_EQ(RenderGlowBlock(font, {"x"}, style).bitmap, nullptr);
    style.glowPower = 0.5f;
    EXPECT_NE(RenderGlowBlock(font, {"x"}, style).bitmap, nullptr);
    EXPECT_EQ(RenderGlowBlock(font, {}, style).bitmap, nullptr);
}

// A 1920x1080 frame, so canvas units are pixels.
class GlowingLabel : public ::testing::Test {
protected:
    void SetUp() override {
        DisplayConfig c;
        c.width = 1920;
        c.height = 1080;
        display = CreateDisplay(runtime, c);
        ASSERT_NE(display, nullptr);
        GameObject& canvas = runtime.CreateObject("Canvas");
        canvas.AddComponent<Canvas>();
        GameObject& o = runtime.CreateObject("Label", &canvas.GetTransform());
        o.AddComponent<RectTransform>().Place({0, 0}, {200, 250}, {880, 200}, {0, 0});
        label = &o.AddComponent<TextLabel>("Tap to play");
        label->SetFontSize(80);
    }
    void Glow(Color c, float power) {
        label->GetMaterial().SetColor("_GlowColor", c);
        label->GetMaterial().SetFloat("_GlowPower", power);
        runtime.Step();
    }
    // The average colour over the label: the text's white, and the halo around it.
    Color Halo() {
        const Bitmap f = Screenshot::CaptureBitmap(runtime);
        double sum[3] = {0, 0, 0};
        int n = 0;
        for (int y = f.height - 450; y < f.height - 250; ++y)
            for (int x = 200; x < 1080; ++x, ++n)
                for (int i = 0; i < 3; ++i)
                    sum[i] += f.At(x, y)[i];
        return {static_cast<float>(sum[0] / n / 255), static_cast<float>(sum[1] / n / 255),
                static_cast<float>(sum[2] / n / 255), 1.0f};
    }
    Runtime runtime;
    Display* display = nullptr;
    TextLabel* label = nullptr;
};

// The menu's pulse: the colour moves every frame and the power about every other one. The
// text is set once and the halo once per radius it passes through; the colour still shows.
TEST_F(GlowingLabel, APulsingGlowSetsOneLayerPerRadiusAndStillChangesColour) {
    std::set<int> radii;
    for (int frame = 0; frame < 90; ++frame) {
        const float t = static_cast<float>(frame) / 89.0f;
        Glow({1.0f, 1.0f - t, 0.0f, 1.0f}, 0.3f + 0.2f * t);
        TextStyle s;
        s.pixelSize = 80;
        s.glowPower = 0.3f + 0.2f * t;
        radii.insert(GlowRadius(s));
    }
    EXPECT_EQ(label->GlowRasters(), static_cast<int>(radii.size()));
    EXPECT_LT(radii.size(), 10u);

    Glow({1.0f, 1.0f, 0.0f, 1.0f}, 0.5f);
    const Color yellow = Halo();
    Glow({1.0f, 0.0f, 0.0f, 1.0f}, 0.5f);
    const Color red = Halo();
    EXPECT_GT(yellow.g, red.g + 0.02f) << "the halo follows the colour without a new raster";
    EXPECT_NEAR(yellow.r, red.r, 0.01f);
    EXPECT_EQ(label->GlowRasters(), static_cast<int>(radii.size()));

    // New text sets its glow again.
    label->SetText("Tap to play!");
    Glow({1.0f, 0.0f, 0.0f, 1.0f}, 0.5f);
    EXPECT_EQ(label->GlowRasters(), static_cast<int>(radii.size()) + 1);
    Glow({1.0f, 0.0f, 0.0f, 0.0f}, 0.5f);
    EXPECT_LT(Halo().r, red.r - 0.02f) << "a clear glow colour draws no halo";
}

// On the software renderer the text and its glow are kept once, in their textures; when those
// go (unused for a while), the label sets them again and draws the same.
TEST_F(GlowingLabel, TexturesHoldTheOnlyCopyAndALabelWhoseTexturesWentSetsItAgain) {
    ASSERT_TRUE(display->Textures().Software());
    Glow({1.0f, 0.8f, 0.0f, 1.0f}, 0.5f);
    const Bitmap before = Screenshot::CaptureBitmap(runtime);
    EXPECT_EQ(label->CpuPixelBytes(), 0u) << "nothing kept beside the textures";
    const int glowsBefore = label->GlowRasters();

    for (std::uint64_t i = 0; i <= TextureCache::kUnusedFramesKept + 1; ++i)
        display->Textures().Sweep();
    Glow({1.0f, 0.8f, 0.0f, 1.0f}, 0.5f);
    EXPECT_EQ(label->GlowRasters(), glowsBefore + 1) << "the glow was set again";
    const Bitmap after = Screenshot::CaptureBitmap(runtime);
    EXPECT_EQ(after.pixels, before.pixels);
}

}  // namespace
}  // namespace Engine
