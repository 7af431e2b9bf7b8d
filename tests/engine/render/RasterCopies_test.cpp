#include <SDL.h>
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/Display.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/SvgRasterizer.h"
#include "engine/render/TextureCache.h"

namespace Engine {
namespace {

// Left half opaque red, right half half-transparent blue.
constexpr const char* kTwoHalves =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="40" height="20">
       <rect width="20" height="20" fill="#ff0000"/>
       <rect x="20" width="20" height="20" fill="#0000ff" fill-opacity="0.5"/></svg>)";

// On the software renderer a vector raster is kept once, in its texture: its own pixels go
// after the first draw, and everything that needed them still draws the same.
class RasterCopies : public ::testing::Test {
protected:
    void SetUp() override {
        DisplayConfig c;
        c.width = 320;
        c.height = 180;
        display = CreateDisplay(runtime, c);
        ASSERT_NE(display, nullptr);
        std::string error;
        auto doc = SvgDocument::FromText(kTwoHalves, error);
        ASSERT_NE(doc, nullptr) << error;
        source = SpriteSource::FromSvg(std::move(doc), "halves");
        sprite = Sprite(source);
    }
    // Draws the sprite at 2x (80x40 pixels, bottom-left at 100,70) in frame `frame`.
    void Draw(std::uint64_t frame, Color tint = Color::White()) {
        display->BeginFrame();
        DrawContext ctx(display->SdlRenderer(), display->Textures(), 320, 180, frame);
        ctx.DrawSprite(sprite, {100, 70, 80, 40}, Affine2{}, tint);
        display->EndFrame();
        display->Textures().Sweep();
    }
    // The frame's colour at (x, y) from the bottom-left.
    const std::uint8_t* At(int x, int y) {
        last = display->ReadFrame();
        return last.At(x, last.height - 1 - y);
    }
    Runtime runtime;
    Display* display = nullptr;
    std::shared_ptr<SpriteSource> source;
    Sprite sprite;
    Bitmap last;
};

TEST_F(RasterCopies, AVectorSpriteKeepsOneCopyAndStillDrawsBakesAndComesBack) {
    ASSERT_TRUE(display->Textures().Software());
    std::uint64_t frame = 1;
    for (; frame <= 4; ++frame)
        Draw(frame);
    const auto raster = source->RasterFor({2.0f, 2.0f}, frame).bitmap;
    ASSERT_NE(raster, nullptr);
    EXPECT_EQ(raster->width, 80);
    EXPECT_TRUE(raster->pixels.empty()) << "the texture holds the pixels";
    EXPECT_EQ(At(120, 90)[0], 255);
    EXPECT_EQ(At(120, 90)[2], 0);
    EXPECT_NEAR(At(160, 90)[2], 128, 1) << "half blue over black";

    // A steady tint is baked from the texture's own pixels.
    const std::size_t bakedBefore = display->Textures().BakedPixels();
    for (int i = 0; i < TextureCache::kFramesForSteady + 2; ++i, ++frame)
        Draw(frame, {0.5f, 1.0f, 1.0f, 1.0f});
    EXPECT_GT(display->Textures().BakedPixels(), bakedBefore);
    EXPECT_NEAR(At(120, 90)[0], 128, 1);
    EXPECT_NEAR(At(160, 90)[2], 128, 1);

    // Unused long enough, the texture goes; the next draw rasterises again.
    for (std::uint64_t i = 0; i <= TextureCache::kUnusedFramesKept + 1; ++i)
        display->Textures().Sweep();
    frame += TextureCache::kUnusedFramesKept + 2;
    Draw(frame);
    EXPECT_EQ(At(120, 90)[0], 255);
    EXPECT_NEAR(At(160, 90)[2], 128, 1);
}

TEST_F(RasterCopies, OverBudgetTexturesIdleForAMomentGoLeastRecentlyDrawnFirst) {
    TextureCache& cache = display->Textures();
    // Room for about one raster of the sprite: a second sprite of its own puts it over.
    cache.SetBudgetBytes(80 * 40 * 4 + 100);
    std::string error;
    auto otherSource = SpriteSource::FromSvg(SvgDocument::FromText(kTwoHalves, error), "other");
    const Sprite other(otherSource);
    const auto drawBoth = [&](std::uint64_t frame, bool first, bool second) {
        display->BeginFrame();
        DrawContext ctx(display->SdlRenderer(), cache, 320, 180, frame);
        if (first) ctx.DrawSprite(sprite, {100, 70, 80, 40}, Affine2{}, Color::White());
        if (second) ctx.DrawSprite(other, {0, 0, 80, 40}, Affine2{}, Color::White());
        display->EndFrame();
        cache.Sweep();
    };
    std::uint64_t frame = 1;
    for (; frame <= 4; ++frame)
        drawBoth(frame, true, true);
    EXPECT_EQ(cache.TextureBytes(), 2u * 80 * 40 * 4) << "both drawn: over budget, none goes";
    // The first sprite leaves the screen; idle for a moment, its texture goes.
    for (std::uint64_t i = 0; i < TextureCache::kIdleFramesBeforeEviction - 1; ++i, ++frame)
        drawBoth(frame, false, true);
    EXPECT_EQ(cache.TextureBytes(), 2u * 80 * 40 * 4) << "not idle long enough yet";
    drawBoth(frame++, false, true);
    EXPECT_EQ(cache.TextureBytes(), 80u * 40 * 4);
    // Back on the screen, it is rasterised again and draws the same.
    drawBoth(frame++, true, true);
    EXPECT_EQ(At(120, 90)[0], 255);
    EXPECT_NEAR(At(160, 90)[2], 128, 1);
    EXPECT_EQ(cache.TextureBytes(), 2u * 80 * 40 * 4);
}

}  // namespace
}  // namespace Engine
