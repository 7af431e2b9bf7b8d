/*
 * Covers the choice between GPU and CPU drawing, from the name a user gives to a window that
 * changes over while running. Names are parsed, GL renderer strings are sorted into software and
 * hardware, and GpuFrameJudge turns frame times into at most one verdict. The two window tests
 * need an X display and skip themselves without one. They draw between BeginFrame and EndFrame and
 * read the frame back afterwards.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "engine/core/Runtime.h"
#include "engine/render/Display.h"
#include "engine/render/DrawContext.h"
#include "engine/render/GpuFrameJudge.h"
#include "engine/render/Renderer.h"

namespace Engine {
namespace {

TEST(RendererChoice, NamesAndSoftwareRasterizers) {
    // Each accepted name differs from the value already held, so a parse that returned true
    // without writing would be caught.
    RendererChoice choice = RendererChoice::Gpu;
    EXPECT_TRUE(ParseRendererChoice("software", choice));
    EXPECT_EQ(choice, RendererChoice::Software);
    EXPECT_TRUE(ParseRendererChoice("auto", choice));
    EXPECT_EQ(choice, RendererChoice::Auto);
    EXPECT_TRUE(ParseRendererChoice("gpu", choice));
    EXPECT_EQ(choice, RendererChoice::Gpu);
    // The match is exact: upper case, a trailing space or a shortened name is refused.
    for (const std::string_view bad : {"", "GPU ", "opengl", "soft"})
        EXPECT_FALSE(ParseRendererChoice(bad, choice)) << bad;

    struct Case {
        std::string_view gl;
        bool software;
    } cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", true},
        {"softpipe", true},
        {"Mesa DRI swrast", true},
        {"Software Rasterizer", true},
        {"Mesa Intel(R) UHD Graphics 620 (KBL GT2)", false},
        {"AMD Radeon RX 6600 (radeonsi, navi23, LLVM 15.0.6, DRM 3.49)", false},
        {"", false},
    };
    // The Radeon string mentions LLVM too, so that word alone must not mark a renderer as
    // software.
    for (const Case& c : cases)
        EXPECT_EQ(IsSoftwareGlRenderer(c.gl), c.software) << c.gl;
}

// A real window (under Xvfb when there is one): asked for the CPU, the window draws with our
// software renderer and its frames read back as drawn; asked for the GPU it takes one when the
// machine has any (llvmpipe counts).
TEST(RendererChoice, AWindowDrawsWithTheRendererAsked) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    for (const RendererChoice choice : {RendererChoice::Software, RendererChoice::Gpu}) {
        Runtime runtime({.simulatedClock = true, .headless = false, .seed = 1});
        DisplayConfig config;
        config.headless = false;
        config.width = 640;
        config.height = 360;
        config.renderer = choice;
        Display* display = CreateDisplay(runtime, config);
        ASSERT_NE(display, nullptr);
        EXPECT_EQ(display->SoftwareRendered(), choice == RendererChoice::Software);
        display->BeginFrame();
        SDL_SetRenderDrawColor(display->SdlRenderer(), 200, 40, 10, 255);
        // A null rectangle fills the whole target, so the centre pixel read below has the colour
        // whatever size the frame really is.
        SDL_RenderFillRect(display->SdlRenderer(), nullptr);
        display->EndFrame();
        const Bitmap frame = display->ReadFrame();
        ASSERT_FALSE(frame.Empty());
        const std::uint8_t* p = frame.At(frame.width / 2, frame.height / 2);
        EXPECT_EQ(p[0], 200);
        EXPECT_EQ(p[1], 40);
        EXPECT_EQ(p[2], 10);
    }
}

// Slow first frames on the GPU settle it for the CPU, once; quick ones keep the GPU.
TEST(GpuFrameJudge, SlowFirstFramesAfterTheWarmUpMoveToTheCpu) {
    const int frames = GpuFrameJudge::kWarmUpFrames + GpuFrameJudge::kJudgedFrames;
    struct Case {
        double warmUp, judged;
        // The first case is slow only during the warm-up, which must not count. The other two
        // place the limit somewhere between 9 and 30.
        bool software;
    } cases[] = {{50.0, 2.0, false}, {2.0, 30.0, true}, {2.0, 9.0, false}};
    for (const Case& c : cases) {
        GpuFrameJudge judge;
        int verdicts = 0, at = 0;
        // Counting from 1 makes `at` the number of frames seen. The 20 extra frames show that the
        // verdict is not repeated.
        for (int i = 1; i <= frames + 20; ++i) {
            if (judge.Add(i <= GpuFrameJudge::kWarmUpFrames ? c.warmUp : c.judged)) {
                ++verdicts;
                at = i;
            }
        }
        // The judge settles in both outcomes; keeping the GPU simply never returns true.
        EXPECT_TRUE(judge.Settled());
        EXPECT_EQ(verdicts, c.software ? 1 : 0) << c.judged;
        if (c.software) {
            // The verdict comes with the last judged frame, not as soon as a slow one is seen.
            EXPECT_EQ(at, frames);
        }
    }
}

// A window on the GPU moves to the CPU between two frames and draws on as before.
TEST(RendererChoice, AGpuWindowFallsBackToTheCpuAndDrawsOn) {
    if (!std::getenv("DISPLAY")) GTEST_SKIP() << "no X display";
    Runtime runtime({.simulatedClock = true, .headless = false, .seed = 1});
    DisplayConfig config;
    config.headless = false;
    config.width = 640;
    config.height = 360;
    config.renderer = RendererChoice::Gpu;
    Display* display = CreateDisplay(runtime, config);
    ASSERT_NE(display, nullptr);
    ASSERT_FALSE(display->SoftwareRendered());
    // The same bitmap is drawn in both passes. SDL textures belong to the renderer that made them,
    // so the second pass needs a new one.
    const auto bitmap = std::make_shared<Bitmap>(4, 4);
    bitmap->Fill({0.0f, 1.0f, 0.0f, 1.0f});
    for (int pass = 0; pass < 2; ++pass) {
        display->BeginFrame();
        // Renderer and texture cache are asked for anew in each pass, since a pointer kept from
        // before the fallback could be stale.
        DrawContext ctx(display->SdlRenderer(), display->Textures(), 640, 360, 1 + pass);
        ctx.DrawBitmap(bitmap, {0, 0, 1, 1}, {0, 0, 640, 360}, Affine2{}, Color::White());
        display->EndFrame();
        const Bitmap frame = display->ReadFrame();
        ASSERT_FALSE(frame.Empty());
        EXPECT_EQ(frame.At(320, 180)[1], 255) << "pass " << pass;
        if (pass == 0) {
            // Called after EndFrame and before the next BeginFrame, so no frame is half drawn when
            // the renderer changes.
            EXPECT_TRUE(display->FallBackToSoftware("a test asks"));
        }
    }
    EXPECT_TRUE(display->SoftwareRendered());
    // A window that already draws on the CPU has nothing to change, and the call says so by
    // returning false.
    EXPECT_FALSE(display->FallBackToSoftware("again"));
}

}  // namespace
}  // namespace Engine
