/*
 * Covers the drawing of quads that stay the same from frame to frame. ResampleRegion scales, tints
 * and flips a region of a bitmap; TextureCache bakes a quad asked for at the same size over
 * several frames into a texture that can be copied plainly, within a total budget and a budget per
 * frame. The tests reach this both through whole frames, reading the renderer's pixel counts, and
 * by calling the cache with frame numbers of their own. The last test draws fills directly between
 * BeginFrame and EndFrame.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "SmallDisplayFixture.h"
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Resample.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/TextureCache.h"

namespace Engine {
namespace {

Bitmap Pixels(int w, int h, std::initializer_list<std::array<std::uint8_t, 4>> px) {
    Bitmap b(w, h);
    std::size_t i = 0;
    for (const auto& p : px) {
        for (int c = 0; c < 4; ++c)
            b.pixels[i * 4 + c] = p[static_cast<std::size_t>(c)];
        ++i;
    }
    return b;
}

TEST(Resample, SameSizeCopiesAndModulationMultiplies) {
    const Bitmap src = Pixels(2, 1, {{200, 100, 50, 255}, {10, 20, 30, 128}});
    const Bitmap same = ResampleRegion(src, {0, 0, 2, 1}, 2, 1, {255, 255, 255, 255});
    EXPECT_EQ(same.pixels, src.pixels);
    const Bitmap tinted = ResampleRegion(src, {0, 0, 2, 1}, 2, 1, {255, 128, 0, 128});
    // Each channel is multiplied by its factor over 255: 100 * 128 / 255 gives 50, and an alpha of
    // 128 becomes 128 * 128 / 255, or 64.
    EXPECT_EQ(tinted.pixels, (std::vector<std::uint8_t>{200, 50, 0, 128, 10, 10, 0, 64}));
    const Bitmap flipped = ResampleRegion(src, {0, 0, 2, 1}, 2, 1, {255, 255, 255, 255}, true);
    EXPECT_EQ(flipped.pixels, (std::vector<std::uint8_t>{10, 20, 30, 128, 200, 100, 50, 255}));
}

TEST(Resample, ScalingKeepsTheRegionsEdgesAndHidesTransparentColour) {
    // Opaque red beside a transparent black pixel; the third column is outside the region.
    const Bitmap src = Pixels(3, 1, {{255, 0, 0, 255}, {0, 0, 0, 0}, {0, 255, 0, 255}});
    const Bitmap wide = ResampleRegion(src, {0, 0, 2, 1}, 8, 1, {255, 255, 255, 255});
    ASSERT_EQ(wide.width, 8);
    EXPECT_EQ(wide.ColorAt(0, 0), Color::Red());
    EXPECT_EQ(wide.At(7, 0)[3], 0);
    for (int x = 0; x < 8; ++x) {
        const std::uint8_t* p = wide.At(x, 0);
        if (p[3] == 0) continue;
        // Filtered on premultiplied colour: red fades out, never to dark red, never green.
        EXPECT_EQ(p[0], 255) << x;
        EXPECT_EQ(p[1], 0) << x;
    }
    // A region reaching past the bitmap samples only what exists.
    const Bitmap past = ResampleRegion(src, {2, 0, 4, 1}, 3, 2, {255, 255, 255, 255});
    for (int x = 0; x < 3; ++x)
        EXPECT_EQ(past.ColorAt(x, 1), Color::Green());
}

class SteadyQuads : public RenderTest::SmallDisplayFixture {
protected:
    void SetUp() override { OpenDisplay(Color(0.2f, 0.4f, 0.6f)); }
    const DrawStats& Stats() { return runtime.GetSubsystem<Renderer>().LastFrameStats(); }
};

// A gradient with a soft edge, drawn scaled, tinted and half transparent.
Sprite Gradient() {
    auto b = std::make_shared<Bitmap>(40, 30);
    for (int y = 0; y < 30; ++y)
        for (int x = 0; x < 40; ++x) {
            std::uint8_t* p = b->At(x, y);
            p[0] = static_cast<std::uint8_t>(x * 6);
            p[1] = static_cast<std::uint8_t>(y * 8);
            p[2] = 200;
            // Alpha climbs 0, 60, 120, 180 over the first four columns and is 255 from the fifth
            // on. Red and green peak at 234 and 232, inside a byte.
            p[3] = x < 4 ? static_cast<std::uint8_t>(x * 60) : 255;
        }
    return Sprite(SpriteSource::FromBitmap(b, "gradient"), {}, {0.5f, 0.5f}, 20.0f);
}

TEST_F(SteadyQuads, ASteadyQuadIsBakedAndLooksTheSame) {
    GameObject& o = runtime.CreateObject("Gradient");
    o.GetTransform().SetLocalScale({2.3f, 1.7f, 1.0f});
    SpriteRenderer& r = o.AddComponent<SpriteRenderer>(Gradient());
    r.SetColor(Color(1.0f, 0.8f, 0.6f, 0.7f));
    runtime.Step();
    EXPECT_GT(Stats().scaledPixels, 0);
    EXPECT_GT(Stats().tintedPixels, 0);
    // Copied out now, because the steps below replace the stats; the baked quad must later cover
    // this same area.
    const std::int64_t drawn = Stats().scaledPixels;
    const Bitmap first = Frame();
    for (int i = 0; i < TextureCache::kFramesForSteady + 1; ++i)
        runtime.Step();
    EXPECT_EQ(Stats().scaledPixels, 0);
    EXPECT_EQ(Stats().tintedPixels, 0);
    EXPECT_EQ(Stats().copiedPixels, drawn);
    const Bitmap baked = Frame();
    ASSERT_EQ(first.pixels.size(), baked.pixels.size());
    int worst = 0;
    for (std::size_t i = 0; i < first.pixels.size(); ++i)
        worst = std::max(worst, std::abs(first.pixels[i] - baked.pixels[i]));
    EXPECT_LE(worst, 12);

    // A size that changes every frame is never baked.
    for (int i = 0; i < 6; ++i) {
        // Widths of 96, 100 and so on to 116 pixels: no size is seen twice, so the count of steady
        // frames never gets going.
        o.GetTransform().SetLocalScale({2.4f + 0.1f * static_cast<float>(i), 1.7f, 1.0f});
        runtime.Step();
        EXPECT_GT(Stats().scaledPixels, 0) << i;
    }
}

TEST_F(SteadyQuads, AnEmptyPictureIsNotDrawn) {
    auto clear = std::make_shared<Bitmap>(40, 40);
    GameObject& o = runtime.CreateObject("HitArea");
    o.AddComponent<SpriteRenderer>(Sprite(SpriteSource::FromBitmap(clear, "clear")));
    runtime.Step();
    EXPECT_EQ(Stats().drawCalls, 1);  // the camera's background only
    EXPECT_EQ(Stats().copiedPixels + Stats().scaledPixels, 0);
    clear->At(20, 20)[3] = 255;  // a new bitmap is a new picture
    o.GetComponent<SpriteRenderer>()->SetSprite(
        Sprite(SpriteSource::FromBitmap(std::make_shared<Bitmap>(*clear), "dot")));
    runtime.Step();
    EXPECT_EQ(Stats().drawCalls, 2);
}

TEST_F(SteadyQuads, BakesStayWithinTheirBudget) {
    TextureCache& cache = FindDisplay(runtime)->Textures();
    auto big = std::make_shared<const Bitmap>(64, 64);
    const std::array<std::uint8_t, 4> tint{255, 255, 255, 128};
    // Three frames make a quad steady; over the budget it is simply drawn the slow way.
    for (std::uint64_t f = 1; f <= 3; ++f)
        EXPECT_EQ(cache.Steady(big, {0, 0, 64, 64}, 4000, 4000, tint, 0, f), nullptr);
    // A million pixels is more than kBakedPixelsPerFrame, which the static_assert in the next test
    // puts below 720000, yet a bake must come back: a quad alone in its frame may pass the frame's
    // budget.
    SDL_Texture* t = nullptr;
    for (std::uint64_t f = 1; f <= 3; ++f)
        t = cache.Steady(big, {0, 0, 64, 64}, 1000, 1000, tint, 0, f);
    EXPECT_NE(t, nullptr);
    EXPECT_LE(cache.BakedPixels(), TextureCache::kMaxBakedPixels);
    // Gone from the frame, the bake goes after a while and frees its pixels.
    for (std::uint64_t i = 0; i < TextureCache::kUnusedFramesKept + 2; ++i)
        cache.Steady(big, {0, 0, 64, 64}, 10, 10, tint, 0, 4 + i);
    // The 1000 by 1000 bake was last asked for in frame 3 and has outstayed its keep. The 10 by 10
    // quad was asked for in each frame since, so its 100 pixels stay.
    cache.Sweep();
    EXPECT_EQ(cache.BakedPixels(), 100u);
}

// Two quads that together pass a frame's bake budget are baked in two frames.
TEST_F(SteadyQuads, ABakePastTheFramesBudgetWaitsAFrame) {
    TextureCache& cache = FindDisplay(runtime)->Textures();
    auto bitmap = std::make_shared<const Bitmap>(64, 64);
    const std::array<std::uint8_t, 4> tint{255, 255, 255, 128};
    const int side = 600;  // 360k pixels each: one fits the budget, two do not
    static_assert(side * side <= TextureCache::kBakedPixelsPerFrame &&
                  2 * side * side > TextureCache::kBakedPixelsPerFrame);
    const auto steady = [&](int w, std::uint64_t f) {
        return cache.Steady(bitmap, {0, 0, 64, 64}, w, side, tint, 0, f);
    };
    for (std::uint64_t f = 1; f < TextureCache::kFramesForSteady; ++f) {
        EXPECT_EQ(steady(side, f), nullptr);
        // One pixel wider makes it a different quad, 360600 pixels, with a count of its own. Both
        // thus become steady in the same frame.
        EXPECT_EQ(steady(side + 1, f), nullptr);
    }
    const auto f = static_cast<std::uint64_t>(TextureCache::kFramesForSteady);
    EXPECT_NE(steady(side, f), nullptr);
    EXPECT_EQ(steady(side + 1, f), nullptr);
    // Already baked, so this one takes nothing from the new frame's budget and leaves room for the
    // second.
    EXPECT_NE(steady(side, f + 1), nullptr);
    EXPECT_NE(steady(side + 1, f + 1), nullptr);
}

TEST_F(SteadyQuads, BlendedFillsMatchTheBlendAndStayInTheFrame) {
    camera->SetBackgroundColor(Color::White());
    runtime.Step();
    Renderer& renderer = runtime.GetSubsystem<Renderer>();
    Display& display = *renderer.GetDisplay();
    display.BeginFrame();
    DrawContext ctx(display.SdlRenderer(), display.Textures(), 320, 180, 1);
    ctx.FillRect({0, 0, 320, 180}, Affine2{}, Color::White());
    // Past three edges of the frame, half transparent, over white.
    ctx.FillRect({-50, 100, 500, 200}, Affine2{}, Color(0.0f, 0.0f, 0.5f, 0.5f));
    display.EndFrame();
    // y from 100 to 300 is cut to 80 rows and x from -50 to 450 to 320 columns; pixels off the
    // frame are not counted.
    EXPECT_EQ(ctx.Stats().filledPixels, 320 * 180 + 320 * 80);
    const Bitmap f = display.ReadFrame();
    // Bitmap rows run down from the top while the fill's y runs up, hence 179 - y: 101 is just
    // inside the fill and 99 just below it.
    const Color dim = f.ColorAt(10, 10), inside = f.ColorAt(300, 179 - 101);
    // Red is 0 * 0.5 + 1 * 0.5 = 0.5, and blue is 0.5 * 0.5 + 1 * 0.5 = 0.75.
    EXPECT_NEAR(dim.r, 0.5f, 0.01f);
    EXPECT_NEAR(dim.b, 0.75f, 0.01f);
    EXPECT_EQ(inside, dim);
    EXPECT_EQ(f.ColorAt(10, 179 - 99), Color::White());
}

}  // namespace
}  // namespace Engine
