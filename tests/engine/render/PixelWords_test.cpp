/*
 * Compares the pixel conversion and the alpha scan with plain byte-by-byte expectations, over
 * lengths chosen to reach their edge cases. `Pixels` makes the input, and each test then alters
 * the alpha bytes it cares about.
 */
#include "engine/render/PixelWords.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace Engine {
namespace {

// Lengths around the vector width and the scan's chunk, so the scalar tails are covered.
constexpr std::size_t kLengths[] = {0, 1, 3, 4, 5, 7, 8, 1023, 1024, 1025, 1029, 4099};

// The colour bytes differ from channel to channel, so a swapped channel shows: pixel 0 is 11, 48,
// 85. The sum wraps to a byte.
std::vector<std::uint8_t> Pixels(std::size_t count, std::uint8_t alpha) {
    std::vector<std::uint8_t> p(count * 4);
    for (std::size_t i = 0; i < p.size(); ++i)
        p[i] = i % 4 == 3 ? alpha : static_cast<std::uint8_t>(i * 37 + 11);
    return p;
}

TEST(PixelWords, WordsMatchTheBytesForEveryLength) {
    for (const std::size_t n : kLengths) {
        std::vector<std::uint8_t> rgba = Pixels(n, 0);
        for (std::size_t i = 0; i < n; ++i)
            rgba[i * 4 + 3] = static_cast<std::uint8_t>(i * 53);
        // One word more than needed: the last must keep its value, which catches a write past the
        // end. With n = 0 it is the only word.
        std::vector<std::uint32_t> out(n + 1, 0xdeadbeefu);
        RgbaToArgbWords(rgba.data(), out.data(), n);
        for (std::size_t i = 0; i < n; ++i) {
            const std::uint8_t* p = &rgba[i * 4];
            // Alpha goes in the top byte, then red, green and blue; 11, 48, 85 with alpha 0 gives
            // 0x000b3055.
            const std::uint32_t want = (std::uint32_t{p[3]} << 24) | (std::uint32_t{p[0]} << 16) |
                                       (std::uint32_t{p[1]} << 8) | p[2];
            ASSERT_EQ(out[i], want) << "pixel " << i << " of " << n;
        }
        EXPECT_EQ(out[n], 0xdeadbeefu) << "wrote past " << n;
    }
}

TEST(PixelWords, AlphaKindSeesOnePixelAnywhere) {
    for (const std::size_t n : kLengths) {
        const AlphaKind opaque = ScanAlpha(Pixels(n, 255).data(), n);
        const AlphaKind clear = ScanAlpha(Pixels(n, 0).data(), n);
        EXPECT_TRUE(opaque.opaque) << n;
        // An empty image counts as both opaque and clear, since no pixel speaks against either.
        EXPECT_EQ(opaque.clear, n == 0) << n;
        EXPECT_TRUE(clear.clear) << n;
        EXPECT_EQ(clear.opaque, n == 0) << n;
        // One pixel off, first, last or in between: in a chunk's tail, in a vector's tail.
        for (const std::size_t at : {std::size_t{0}, n / 2, n - 1}) {
            // For n = 0 the position n - 1 wraps round to a huge value, so the loop must leave
            // before indexing.
            if (n == 0) break;
            std::vector<std::uint8_t> almostOpaque = Pixels(n, 255);
            // 254 and, below, 1 are the smallest steps away from opaque and clear, so a scan with
            // a tolerance would fail.
            almostOpaque[at * 4 + 3] = 254;
            EXPECT_FALSE(ScanAlpha(almostOpaque.data(), n).opaque) << n << " at " << at;
            std::vector<std::uint8_t> almostClear = Pixels(n, 0);
            almostClear[at * 4 + 3] = 1;
            EXPECT_FALSE(ScanAlpha(almostClear.data(), n).clear) << n << " at " << at;
            // Colour bytes never count as alpha.
            std::vector<std::uint8_t> colour = Pixels(n, 0);
            colour[at * 4] = 255;
            EXPECT_TRUE(ScanAlpha(colour.data(), n).clear) << n << " at " << at;
        }
    }
}

}  // namespace
}  // namespace Engine
