#pragma once

#include <cstddef>
#include <cstdint>

// The per-row arithmetic of the software blit: filtering across, mixing two filtered rows and
// meeting the frame. Pixels are 0xAARRGGBB words; each function gives the same bits with or
// without SIMD.
namespace Engine::BlitRows {

// Where one destination column samples: two source indices and the weight of the second in
// 1/128ths.
struct Tap {
    int i0, i1;
    std::uint32_t f;
};

// How a sampled pixel meets the frame: each is the rounding of the blit SDL picks for it.
enum class Blend {
    Copy,          // no blending, no tint
    Modulate,      // no blending, tinted: s x m / 255
    PixelAlpha,    // per-pixel alpha, no modulation
    SurfaceAlpha,  // an opaque picture at a constant alpha
    Full,          // modulation, then premultiply and blend, all divided by 255
};

struct Modulation {
    std::uint32_t r = 255, g = 255, b = 255, a = 255;
};

// `row` weighted across at each tap: four 16-bit sums a tap (B, G, R, A), below 2^15.
void Filter(const std::uint32_t* row, const Tap* taps, std::size_t n, std::int16_t* out);
// Two filtered rows mixed, `f`/128 of the second, down to `n` pixels.
void Mix(const std::int16_t* top, const std::int16_t* bottom, std::uint32_t f, std::size_t n,
         std::uint32_t* out);
// `n` sampled pixels onto the frame's row. `alpha` false reads them as opaque.
void Combine(Blend blend, const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
             Modulation mod, bool alpha);
// The same without the 256-bit loop a processor with AVX2 takes: tests hold the two equal.
void Combine128(Blend blend, const std::uint32_t* src, std::uint32_t* dst, std::size_t n,
                Modulation mod, bool alpha);

}  // namespace Engine::BlitRows
