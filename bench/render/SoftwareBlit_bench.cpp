/*
 * Times one picture copy onto a 1280x720 software surface, once through SDL's software renderer
 * and once through Engine::SoftwareBlitter. Each benchmark run builds its own Scene, which makes
 * the source picture, uploads it to an SDL texture and describes the same copy a second time as a
 * BlitJob. The SDL run takes only the destination from that job, while the other run uses the
 * whole job with the raw texels. Texture settings and job fields therefore have to stay in step,
 * or the two timings stop being comparable.
 */
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <random>
#include <vector>

#include "engine/render/SoftwareBlit.h"

namespace {

// The copies a screen zooming or fading in makes on the software renderer, SDL's against ours:
// Args are the source's side and the destination's side in pixels (square), and the mode.
enum Mode { kOpaqueScaled, kBlendedScaled, kTintedSameSize, kBlendedSameSize };
// The order matters: the constructor treats every mode from kTintedSameSize on as unscaled.
constexpr int kFrameW = 1280, kFrameH = 720;

struct Scene {
    SDL_Surface* frame = nullptr;
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
    std::vector<std::uint32_t> texels;
    Engine::BlitJob job;

    Scene(int srcSide, int dstSide, Mode mode) {
        // As the display sets it: every large block (SDL's temporary pictures too) is mapped
        // and given back whole, so each costs its page faults again.
        mallopt(M_MMAP_THRESHOLD, 128 << 10);
        frame = SDL_CreateRGBSurfaceWithFormat(0, kFrameW, kFrameH, 32, SDL_PIXELFORMAT_RGB888);
        renderer = SDL_CreateSoftwareRenderer(frame);
        // Picks the texture format, its blend mode and two of the job's flags together.
        const bool argb = mode != kOpaqueScaled;
        texture =
            SDL_CreateTexture(renderer, argb ? SDL_PIXELFORMAT_ARGB8888 : SDL_PIXELFORMAT_RGB888,
                              SDL_TEXTUREACCESS_STREAMING, srcSide, srcSide);
        // The fixed seed gives both benchmarks identical pixels for the same arguments.
        std::mt19937 rng(1);
        texels.resize(static_cast<std::size_t>(srcSide) * srcSide);
        // A picture with an opaque middle and a soft edge, as sprites and panels are.
        for (int y = 0; y < srcSide; ++y)
            for (int x = 0; x < srcSide; ++x) {
                // Distance to the nearest border, which sets the alpha: 0 at the rim, 5 * 16 = 80
                // five pixels in, and capped at 255 from the sixteenth.
                const int edge = std::min({x, y, srcSide - 1 - x, srcSide - 1 - y});
                const std::uint32_t a = argb ? std::min(255, edge * 16) : 255;
                texels[static_cast<std::size_t>(y) * srcSide + x] = (a << 24) | (rng() & 0xffffff);
            }
        SDL_UpdateTexture(texture, nullptr, texels.data(), srcSide * 4);
        SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
        SDL_SetTextureBlendMode(texture, argb ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
        const std::uint8_t alpha = mode == kTintedSameSize ? 200 : 255;
        const std::uint8_t red = mode == kTintedSameSize ? 230 : 255;
        SDL_SetTextureColorMod(texture, red, 255, 255);
        SDL_SetTextureAlphaMod(texture, alpha);
        // Same-size modes ignore dstSide. The side is then centred: 600 lands at x = (1280 - 600)
        // / 2 = 340, y = 60.
        const int side = mode >= kTintedSameSize ? srcSide : dstSide;
        job = {{0, 0, srcSide, srcSide},
               {(kFrameW - side) / 2, (kFrameH - side) / 2, side, side},
               {0, 0, kFrameW, kFrameH},
               {red, 255, 255, alpha},
               argb,
               argb,
               true};
    }
    // Goes from dependent to owner: destroying the renderer would free its textures too, and the
    // renderer draws into the surface.
    ~Scene() {
        SDL_DestroyTexture(texture);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(frame);
    }
    // Destination pixels a second.
    static void Count(benchmark::State& state, const Engine::BlitJob& job) {
        // Clamped to the frame, so pixels that would fall outside it are not counted.
        const double px = static_cast<double>(std::min(job.dst.width, kFrameW)) *
                          std::min(job.dst.height, kFrameH);
        state.counters["px"] =
            benchmark::Counter(px, benchmark::Counter::kIsIterationInvariantRate);
    }
};

void BM_BlitSdl(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<Mode>(state.range(2)));
    const Engine::PixelRect& d = scene.job.dst;
    const SDL_Rect dst{d.x, d.y, d.width, d.height};
    for (auto _ : state) {
        SDL_RenderCopy(scene.renderer, scene.texture, nullptr, &dst);
        // SDL may only queue the copy; flushing makes the drawing itself happen inside the timed
        // loop.
        SDL_RenderFlush(scene.renderer);
    }
    Scene::Count(state, scene.job);
}

void BM_BlitOurs(benchmark::State& state) {
    Scene scene(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)),
                static_cast<Mode>(state.range(2)));
    Engine::SoftwareBlitter blitter;
    const Engine::SourcePixels source{scene.texels.data(), static_cast<int>(state.range(0)),
                                      static_cast<int>(state.range(0)),
                                      static_cast<int>(state.range(0))};
    // SDL's pitch is in bytes, so dividing by 4 gives the row length in 32-bit pixels.
    const Engine::TargetPixels target{static_cast<std::uint32_t*>(scene.frame->pixels), kFrameW,
                                      kFrameH, scene.frame->pitch / 4};
    for (auto _ : state)
        benchmark::DoNotOptimize(blitter.Blit(source, target, scene.job));
    Scene::Count(state, scene.job);
}

// Applied to both benchmarks, so each row of one has its counterpart in the other.
void Sizes(benchmark::internal::Benchmark* b) {
    for (const int mode : {kOpaqueScaled, kBlendedScaled}) {
        b->Args({256, 600, mode});  // a card zooming in
        b->Args({900, 700, mode});  // a screen settling down to size
    }
    b->Args({256, 256, kTintedSameSize});
    b->Args({700, 700, kTintedSameSize});
    b->Args({700, 700, kBlendedSameSize});
}
BENCHMARK(BM_BlitSdl)->Apply(Sizes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_BlitOurs)->Apply(Sizes)->Unit(benchmark::kMicrosecond);

}  // namespace
