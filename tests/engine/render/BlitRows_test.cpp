#include "engine/render/BlitRows.h"

#include <gtest/gtest.h>

#include <random>
#include <vector>

namespace Engine::BlitRows {
namespace {

// What SoftwareBlitter picks each blend for (the loops' shortcuts assume it).
bool Chosen(Blend blend, const Modulation& mod, bool alpha) {
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    switch (blend) {
        case Blend::Copy:
            return !tinted;
        case Blend::Modulate:
            return tinted;
        case Blend::PixelAlpha:
            return !tinted && alpha && mod.a == 255;
        case Blend::SurfaceAlpha:
            return !tinted && !alpha && mod.a != 255;
        case Blend::Full:
            return true;
    }
    return false;
}

// Every blend, with the modulations it is picked for, gives the same words with and
// without the 256-bit loop (the 128-bit one is held to SDL's blits by SoftwareBlit_test), for
// lengths around both vector widths and sources mixing clear, opaque and partial pixels.
TEST(BlitRows, WideLoopsAgreeWithTheNarrowOnes) {
    const Blend blends[] = {Blend::Copy, Blend::Modulate, Blend::PixelAlpha, Blend::SurfaceAlpha,
                            Blend::Full};
    const Modulation mods[] = {{255, 255, 255, 255}, {200, 90, 30, 255}, {255, 255, 255, 128},
                               {255, 255, 255, 77},  {17, 255, 140, 3},  {255, 255, 255, 0}};
    std::mt19937 random(7);
    const auto pixel = [&random](int kind) {
        const std::uint32_t rgb = random() & 0x00ffffffu;
        const std::uint32_t a = kind == 0 ? 0 : kind == 1 ? 255 : random() & 255;
        return (a << 24) | rgb;
    };
    for (const std::size_t n : {std::size_t{1}, std::size_t{7}, std::size_t{8}, std::size_t{9},
                                std::size_t{16}, std::size_t{37}, std::size_t{300}}) {
        // Runs of one kind, so the wide loops' all-clear and all-opaque shortcuts are taken.
        std::vector<std::uint32_t> src(n), frame(n);
        for (std::size_t i = 0; i < n; ++i) {
            src[i] = pixel(static_cast<int>((i / 8 + i / 5) % 3));
            frame[i] = pixel(1);  // the frame's fourth byte is unused, and kept at 255
        }
        for (const Blend blend : blends) {
            for (const Modulation& mod : mods) {
                for (const bool alpha : {true, false}) {
                    if (!Chosen(blend, mod, alpha)) continue;
                    std::vector<std::uint32_t> wide = frame, narrow = frame;
                    Combine(blend, src.data(), wide.data(), n, mod, alpha);
                    Combine128(blend, src.data(), narrow.data(), n, mod, alpha);
                    ASSERT_EQ(wide, narrow)
                        << "blend " << static_cast<int>(blend) << " mod " << mod.r << "," << mod.g
                        << "," << mod.b << "," << mod.a << " alpha " << alpha << " n " << n;
                }
            }
        }
    }
}

}  // namespace
}  // namespace Engine::BlitRows
