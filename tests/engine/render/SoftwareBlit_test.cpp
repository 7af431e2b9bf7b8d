/*
 * Holds the engine's own software blit to SDL's, pixel by pixel. Compare fills a background and a
 * texture with seeded noise, has SDL draw one copy into a surface and the blitter draw the same
 * copy into a vector, and tallies the pixels that differ. The table of cases varies scale, tint,
 * fade, flip, filter and clip. A second test feeds rectangles that leave nothing to draw, and
 * checks the returned pixel count and that the target stays untouched.
 */
#include "engine/render/SoftwareBlit.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>
#include <vector>

namespace Engine {
namespace {

constexpr int kFrameW = 96, kFrameH = 64;

// One copy to draw with both blits. Rows of the table are aggregates, so the order of the fields
// matters, and fields left off the end of a row keep the defaults here: an ARGB texture, blended,
// unmodulated, linear, unflipped and clipped only by the frame.
struct Case {
    const char* name;
    int texW, texH;
    PixelRect src, dst;
    bool argb = true, blend = true;
    std::array<std::uint8_t, 4> mod{255, 255, 255, 255};
    bool linear = true;
    int flip = 0;  // SDL_RendererFlip
    PixelRect clip{0, 0, kFrameW, kFrameH};
};

// Noise in runs of eight pixels, each run clear, opaque or of any alpha (with clear and
// opaque pixels well represented), as sprites are: whole runs take the blit's shortcuts.
std::vector<Uint32> Noise(int count, std::mt19937& rng, bool argb) {
    std::vector<Uint32> px(static_cast<std::size_t>(count));
    Uint32 run = 0;
    for (std::size_t i = 0; i < px.size(); ++i) {
        if (i % 8 == 0) run = rng() % 3;
        Uint32 a = run == 0 ? 0 : run == 1 ? 255 : rng() & 255;
        // Within a mixed run the ends are pulled in: an alpha of 39 becomes 0 and 201 becomes 255,
        // while 40 to 200 stay as drawn.
        if (a < 40) a = 0;
        if (a > 200) a = 255;
        // Clear pixels keep a random colour as well, so how a blit treats the colour under alpha 0
        // counts in the comparison.
        px[i] = (argb ? a << 24 : 0xff000000u) | (rng() & 0xffffffu);
    }
    return px;
}

// The largest difference of a channel between SDL's copy and ours, inside the clip; outside
// it nothing may change.
struct Outcome {
    int maxDiff = 0;
    int differing = 0;
    int changedOutsideClip = 0;
};

// Runs one case through both blits and tallies the result. The seed fixes the noise, and the
// background is drawn from it before the texels, so a failing case can be repeated exactly from
// its name and seed.
Outcome Compare(const Case& c, unsigned seed) {
    std::mt19937 rng(seed);
    const std::vector<Uint32> background = Noise(kFrameW * kFrameH, rng, false);
    const std::vector<Uint32> texels = Noise(c.texW * c.texH, rng, c.argb);

    // SDL draws unclipped: where it clips a scaled copy it rounds the source rectangle.
    SDL_Surface* frame =
        SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_RGB888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(frame);
    SDL_Texture* texture =
        SDL_CreateTexture(renderer, c.argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                          SDL_TEXTUREACCESS_STREAMING, c.texW, c.texH);
    SDL_UpdateTexture(texture, nullptr, texels.data(), c.texW * 4);
    SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
    SDL_SetTextureColorMod(texture, c.mod[0], c.mod[1], c.mod[2]);
    SDL_SetTextureAlphaMod(texture, c.mod[3]);
    SDL_SetTextureScaleMode(texture, c.linear ? SDL_ScaleModeLinear : SDL_ScaleModeNearest);
    // Copied row by row because SDL's pitch is counted in bytes and may be longer than kFrameW *
    // 4.
    for (int y = 0; y < kFrameH; ++y)
        std::copy_n(&background[static_cast<std::size_t>(y) * kFrameW], kFrameW,
                    reinterpret_cast<Uint32*>(static_cast<std::uint8_t*>(frame->pixels) +
                                              y * frame->pitch));
    const SDL_Rect s{c.src.x, c.src.y, c.src.width, c.src.height};
    const SDL_Rect d{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
    if (c.flip) {
        SDL_RenderCopyEx(renderer, texture, &s, &d, 0.0, nullptr,
                         static_cast<SDL_RendererFlip>(c.flip));
    } else {
        SDL_RenderCopy(renderer, texture, &s, &d);
    }
    // SDL may hold queued copies back; without the flush the surface could still show the bare
    // background when it is read.
    SDL_RenderFlush(renderer);

    std::vector<Uint32> ours = background;
    SoftwareBlitter blitter;
    BlitJob job{c.src,
                c.dst,
                c.clip,
                c.mod,
                c.argb,
                c.blend,
                c.linear,
                (c.flip & SDL_FLIP_HORIZONTAL) != 0,
                (c.flip & SDL_FLIP_VERTICAL) != 0};
    blitter.Blit({texels.data(), c.texW, c.texH, c.texW}, {ours.data(), kFrameW, kFrameH, kFrameW},
                 job);

    Outcome o;
    for (int y = 0; y < kFrameH; ++y) {
        for (int x = 0; x < kFrameW; ++x) {
            const std::size_t i = static_cast<std::size_t>(y) * kFrameW + x;
            const bool inClip = x >= c.clip.x && x < c.clip.x + c.clip.width && y >= c.clip.y &&
                                y < c.clip.y + c.clip.height;
            // SDL drew without the clip, so out here its frame is no guide and our pixels are held
            // against the background instead.
            if (!inClip) {
                o.changedOutsideClip += (ours[i] & 0xffffff) != (background[i] & 0xffffff);
                continue;
            }
            const Uint32 theirs = reinterpret_cast<const Uint32*>(
                static_cast<const std::uint8_t*>(frame->pixels) + y * frame->pitch)[x];
            // Shifts 0, 8 and 16 take in blue, green and red. The top byte is left out, as the
            // RGB888 surface has no alpha to compare.
            int worst = 0;
            for (int shift = 0; shift < 24; shift += 8)
                worst = std::max(worst, std::abs(static_cast<int>((theirs >> shift) & 255) -
                                                 static_cast<int>((ours[i] >> shift) & 255)));
            o.maxDiff = std::max(o.maxDiff, worst);
            o.differing += worst > 0;
        }
    }
    // The texture belongs to the renderer and goes first, and the renderer goes before the surface
    // it draws into.
    SDL_DestroyTexture(texture);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(frame);
    return o;
}

// Every case matches SDL's software renderer to the bit: the same taps and the same rounding
// of whichever blit SDL would have chosen. (A tolerance of 0 per channel, scaled or not.)
TEST(SoftwareBlit, DrawsWhatSdlsSoftwareRendererDraws) {
    const std::array<std::uint8_t, 4> tint{200, 90, 40, 255};
    const std::array<std::uint8_t, 4> half{255, 255, 255, 128};
    const std::array<std::uint8_t, 4> faded{255, 255, 255, 77};
    const std::array<std::uint8_t, 4> both{120, 250, 33, 190};
    // Some rectangles hang over the frame on purpose: {70, 40, 45, 33} ends at x 115 and y 73 in a
    // frame of 96 by 64, so only 26 columns and 24 rows of it may be drawn.
    const Case cases[] = {
        {"opaque scaled up", 10, 8, {0, 0, 10, 8}, {5, 6, 37, 23}, false, false},
        {"opaque scaled down", 50, 40, {0, 0, 50, 40}, {3, 2, 21, 17}, false, false},
        {"blended scaled up", 12, 9, {0, 0, 12, 9}, {7, 4, 40, 30}},
        {"blended scaled down", 60, 50, {0, 0, 60, 50}, {1, 1, 25, 19}},
        {"part of a texture, scaled", 30, 25, {3, 2, 20, 15}, {10, 10, 47, 33}},
        {"blended same size", 20, 16, {0, 0, 20, 16}, {9, 9, 20, 16}},
        {"tinted same size", 20, 16, {0, 0, 20, 16}, {9, 9, 20, 16}, true, true, tint},
        {"faded by half same size", 20, 16, {0, 0, 20, 16}, {9, 9, 20, 16}, true, true, half},
        {"tinted and faded, scaled", 20, 16, {0, 0, 20, 16}, {2, 3, 53, 41}, true, true, both},
        {"opaque tinted same size", 20, 16, {0, 0, 20, 16}, {4, 5, 20, 16}, false, false, tint},
        {"opaque at half alpha", 20, 16, {0, 0, 20, 16}, {4, 5, 20, 16}, false, true, half},
        {"opaque faded, scaled", 20, 16, {0, 0, 20, 16}, {4, 5, 31, 22}, false, true, faded},
        {"opaque tinted and faded", 20, 16, {0, 0, 20, 16}, {4, 5, 31, 22}, false, true, both},
        {"mirrored, scaled", 14, 11, {0, 0, 14, 11}, {6, 2, 33, 29}, true, true, {}, true, 1},
        {"upside down", 14, 11, {0, 0, 14, 11}, {6, 2, 14, 11}, true, true, tint, true, 2},
        {"both flips, opaque", 14, 11, {0, 0, 14, 11}, {6, 2, 40, 20}, false, false, {}, true, 3},
        {"mirrored opaque, faded",
         14,
         11,
         {0, 0, 14, 11},
         {6, 2, 14, 11},
         false,
         true,
         half,
         true,
         1},
        {"off the top-left", 16, 16, {0, 0, 16, 16}, {-9, -5, 40, 37}},
        {"off the bottom-right", 16, 16, {0, 0, 16, 16}, {70, 40, 45, 33}, true, true, tint},
        {"same size off the edge", 16, 16, {0, 0, 16, 16}, {-4, 55, 16, 16}, true, true, faded},
        {"clipped, scaled",
         16,
         16,
         {0, 0, 16, 16},
         {8, 8, 60, 44},
         true,
         true,
         {},
         true,
         0,
         {20, 13, 31, 17}},
        {"clipped, mirrored",
         16,
         16,
         {0, 0, 16, 16},
         {8, 8, 60, 44},
         true,
         true,
         tint,
         true,
         1,
         {0, 30, 50, 34}},
        {"one pixel, stretched", 1, 1, {0, 0, 1, 1}, {5, 5, 30, 20}, true, true, both},
        {"one column", 1, 12, {0, 0, 1, 12}, {5, 5, 9, 40}},
        {"one row", 13, 1, {0, 0, 13, 1}, {5, 5, 40, 3}, false, false},
        {"down to one pixel", 40, 30, {0, 0, 40, 30}, {5, 5, 1, 1}},
        {"nearest, blended", 9, 7, {0, 0, 9, 7}, {5, 5, 40, 31}, true, true, {}, false},
        {"nearest, opaque", 9, 7, {0, 0, 9, 7}, {5, 5, 26, 17}, false, false, {}, false},
        {"nearest, off the edge", 9, 7, {0, 0, 9, 7}, {-5, 40, 40, 31}, true, true, {}, false},
        {"nearest, mirrored", 9, 7, {0, 0, 9, 7}, {5, 5, 40, 31}, true, true, half, false, 1},
    };
    for (const Case& c : cases) {
        for (unsigned seed : {1u, 2u}) {
            SCOPED_TRACE(std::string(c.name) + ", seed " + std::to_string(seed));
            const Outcome o = Compare(c, seed);
            EXPECT_EQ(o.maxDiff, 0) << o.differing << " pixels differ";
            EXPECT_EQ(o.changedOutsideClip, 0);
        }
    }
}

// Each of the first four calls leaves no drawable pixel for a different reason and must return 0;
// the frame is checked after all four, so a stray write by one of them shows.
TEST(SoftwareBlit, DrawsNothingForAnEmptyOrOutOfSourceRectangle) {
    std::vector<std::uint32_t> texels(16, 0xff123456u), frame(64, 0xff000000u);
    SoftwareBlitter blitter;
    const SourcePixels source{texels.data(), 4, 4, 4};
    const TargetPixels target{frame.data(), 8, 8, 8};
    const PixelRect all{0, 0, 8, 8};
    EXPECT_EQ(blitter.Blit(source, target, {{0, 0, 4, 4}, {8, 0, 4, 4}, all}), 0)
        << "off the frame";
    EXPECT_EQ(blitter.Blit(source, target, {{0, 0, 4, 4}, {0, 0, 4, 4}, {2, 2, 0, 3}}), 0)
        << "empty clip";
    // Columns 2 to 5 are asked of a texture that ends at column 3. Part of the rectangle exists,
    // yet the job is refused whole rather than trimmed.
    EXPECT_EQ(blitter.Blit(source, target, {{2, 2, 4, 4}, {0, 0, 4, 4}, all}), 0)
        << "source rectangle past the texture";
    EXPECT_EQ(blitter.Blit(source, target, {{0, 0, 4, 4}, {0, 0, 0, 4}, all}), 0);
    for (std::uint32_t p : frame)
        EXPECT_EQ(p, 0xff000000u);
    // A target hanging over the corner is trimmed instead: of 4 by 4 pixels at (6, 6) the 2 by 2
    // inside the frame remain, hence 4. The frame's last pixel, index 63, then holds the texel
    // colour.
    EXPECT_EQ(blitter.Blit(source, target, {{0, 0, 4, 4}, {6, 6, 4, 4}, all}), 4);
    EXPECT_EQ(frame[7 * 8 + 7] & 0xffffffu, 0x123456u);
}

}  // namespace
}  // namespace Engine
