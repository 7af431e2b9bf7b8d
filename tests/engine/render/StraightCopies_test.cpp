#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "engine/core/Runtime.h"
#include "engine/render/Display.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/TextureCache.h"

namespace Engine {
namespace {

// A noisy picture with clear, opaque and soft runs, so every blend shows its rounding.
std::shared_ptr<Bitmap> Noisy(int w, int h, unsigned seed) {
    std::mt19937 rng(seed);
    auto b = std::make_shared<Bitmap>(w, h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            std::uint8_t* p = b->At(x, y);
            for (int c = 0; c < 3; ++c)
                p[c] = static_cast<std::uint8_t>(rng());
            const int band = (x / 6 + y / 5) % 3;
            p[3] = band == 0 ? 0 : band == 1 ? 255 : static_cast<std::uint8_t>(rng());
        }
    return b;
}

// The frame drawn through the straight path and through SDL's own copies is the same, bit
// for bit: what SDL still queued is drawn first, the clip is the one SDL is given, and the
// flat blended fills SDL draws in between keep their place.
class StraightCopies : public ::testing::Test {
protected:
    void SetUp() override {
        DisplayConfig c;
        c.width = 320;
        c.height = 180;
        display = CreateDisplay(runtime, c);
        ASSERT_NE(display, nullptr);
        soft = Sprite(SpriteSource::FromBitmap(Noisy(40, 30, 1), "soft"), {}, {0.5f, 0.5f}, 1.0f);
        auto opaqueBitmap = Noisy(24, 24, 2);
        for (std::size_t i = 3; i < opaqueBitmap->pixels.size(); i += 4)
            opaqueBitmap->pixels[i] = 255;
        opaque = Sprite(SpriteSource::FromBitmap(opaqueBitmap, "opaque"), {}, {0.5f, 0.5f}, 1.0f);
    }
    // One frame of copies of every kind; `frame` far from the last, so nothing is baked.
    Bitmap DrawScene(std::uint64_t frame) {
        display->BeginFrame();
        DrawContext ctx(display->SdlRenderer(), display->Textures(), 320, 180, frame);
        ctx.FillRect({0, 0, 320, 180}, Affine2{}, {0.2f, 0.4f, 0.6f, 1.0f});
        ctx.DrawSprite(opaque, {10, 10, 150, 90}, Affine2{}, Color::White());  // scaled up
        ctx.DrawSprite(soft, {60, 40, 97, 71}, Affine2{}, {1.0f, 0.6f, 0.3f, 0.8f});
        ctx.FillRect({40, 30, 200, 60}, Affine2{}, {0.0f, 0.0f, 0.0f, 0.5f});      // between
        ctx.DrawSprite(soft, {150, 20, 40, 30}, Affine2{}, Color::White(), true);  // mirrored
        ctx.DrawSprite(soft, {200, 100, 40, 30}, Affine2{}, {1, 1, 1, 0.5f}, false, true);
        ctx.DrawSprite(opaque, {280, 150, 70, 50}, Affine2{}, {1, 1, 1, 0.7f});  // off the edge
        ctx.PushClip({170, 60, 60, 50});
        ctx.DrawSprite(soft, {160, 50, 40, 30}, Affine2{}, {0.5f, 1.0f, 1.0f, 1.0f});
        ctx.PopClip();
        display->EndFrame();
        Bitmap out = display->ReadFrame();
        display->Textures().Sweep();
        return out;
    }
    Runtime runtime;
    Display* display = nullptr;
    Sprite soft, opaque;
};

TEST_F(StraightCopies, DrawTheFrameSdlsCopiesWould) {
    const Bitmap straight = DrawScene(1);
    display->Textures().SetFrameSurface(nullptr);
    const Bitmap bySdl = DrawScene(100);
    ASSERT_EQ(straight.pixels.size(), bySdl.pixels.size());
    int differing = 0;
    for (std::size_t i = 0; i < straight.pixels.size(); ++i)
        differing += straight.pixels[i] != bySdl.pixels[i];
    EXPECT_EQ(differing, 0);
    // The scene did draw: the scaled opaque sprite's corner is not the background.
    EXPECT_NE(straight.ColorAt(12, 180 - 12), Color(0.2f, 0.4f, 0.6f, 1.0f));
    // The clipped sprite left its part outside the clip alone: there only the dimmed
    // background shows, as at (235, 55).
    const Color dimmed = straight.ColorAt(235, 179 - 55);
    int leaked = 0;
    for (int y = 50; y < 80; ++y)
        for (int x = 160; x < 200; ++x)
            if (x < 170 || y < 60) leaked += straight.ColorAt(x, 179 - y) != dimmed;
    EXPECT_EQ(leaked, 0);
}

}  // namespace
}  // namespace Engine
