#include "engine/render/Resample.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace Engine {
namespace {
// Where each destination column (or row) samples: two source indices and the weight of the
// second, in 1/256ths.
struct Tap {
    int i0, i1, w;
};
std::vector<Tap> Taps(int srcStart, int srcSize, int dstSize, bool flip) {
    std::vector<Tap> taps(static_cast<std::size_t>(dstSize));
    const double step = static_cast<double>(srcSize) / dstSize;
    for (int d = 0; d < dstSize; ++d) {
        const double s = std::clamp((d + 0.5) * step - 0.5, 0.0, static_cast<double>(srcSize - 1));
        const int i0 = static_cast<int>(std::floor(s));
        const int i1 = std::min(i0 + 1, srcSize - 1);
        const int w = static_cast<int>(std::nearbyint((s - i0) * 256.0));
        taps[static_cast<std::size_t>(flip ? dstSize - 1 - d : d)] = {srcStart + i0, srcStart + i1,
                                                                      w};
    }
    return taps;
}

// `pixel(x, y)` gives the source's straight R, G, B, A at (x, y) of a `sourceW` x `sourceH`
// picture.
template <typename PixelAt>
Bitmap Resample(int sourceW, int sourceH, const PixelAt& pixel, PixelRect src, int width,
                int height, std::array<std::uint8_t, 4> modulate, bool flipX, bool flipY) {
    if (sourceW <= 0 || sourceH <= 0 || width <= 0 || height <= 0) return {};
    // The part of the source that exists.
    const int x0 = std::clamp(src.x, 0, sourceW - 1);
    const int y0 = std::clamp(src.y, 0, sourceH - 1);
    const int sw = std::clamp(src.x + src.width, x0 + 1, sourceW) - x0;
    const int sh = std::clamp(src.y + src.height, y0 + 1, sourceH) - y0;
    const std::vector<Tap> cols = Taps(0, sw, width, flipX);
    const std::vector<Tap> rows = Taps(0, sh, height, flipY);
    const auto W = static_cast<std::size_t>(width);

    // Premultiplied (colour x alpha, alpha x 255), so the filter never bleeds hidden colour;
    // rows filtered across first, then the two rows each output row needs are mixed. Only
    // those two filtered rows are kept: output rows walk the source in order (either way).
    std::vector<std::uint32_t> premul(static_cast<std::size_t>(sw) * 4);
    const auto filterRow = [&](int y, std::uint32_t* out) {
        for (int x = 0; x < sw; ++x) {
            const std::array<std::uint8_t, 4> p = pixel(x0 + x, y0 + y);
            const std::uint32_t a = p[3];
            std::uint32_t* q = &premul[static_cast<std::size_t>(x) * 4];
            q[0] = p[0] * a;
            q[1] = p[1] * a;
            q[2] = p[2] * a;
            q[3] = a * 255;
        }
        for (std::size_t x = 0; x < W; ++x) {
            const Tap& t = cols[x];
            const std::uint32_t* l = &premul[static_cast<std::size_t>(t.i0) * 4];
            const std::uint32_t* r = &premul[static_cast<std::size_t>(t.i1) * 4];
            const auto w1 = static_cast<std::uint32_t>(t.w), w0 = 256 - w1;
            for (int c = 0; c < 4; ++c)
                out[x * 4 + c] = l[c] * w0 + r[c] * w1;
        }
    };
    std::vector<std::uint32_t> slots[2] = {std::vector<std::uint32_t>(W * 4),
                                           std::vector<std::uint32_t>(W * 4)};
    int slotRow[2] = {-1, -1};
    // Row `y` filtered, never over the slot holding `keep` (the other row in use).
    const auto across = [&](int y, int keep) -> const std::uint32_t* {
        for (int i = 0; i < 2; ++i) {
            if (slotRow[i] == y) return slots[i].data();
        }
        const int i = slotRow[0] == keep ? 1 : 0;
        filterRow(y, slots[i].data());
        slotRow[i] = y;
        return slots[i].data();
    };

    Bitmap result(width, height);
    for (int y = 0; y < height; ++y) {
        const Tap& t = rows[static_cast<std::size_t>(y)];
        const std::uint32_t* top = across(t.i0, t.i1);
        const std::uint32_t* bottom = across(t.i1, t.i0);
        // At most 255 x 255 x 65536: still within 32 bits.
        const auto w1 = static_cast<std::uint32_t>(t.w), w0 = 256 - w1;
        std::uint8_t* o = result.At(0, y);
        for (std::size_t x = 0; x < W; ++x, o += 4) {
            std::uint32_t v[4];
            for (int c = 0; c < 4; ++c)
                v[c] = top[x * 4 + c] * w0 + bottom[x * 4 + c] * w1;
            // v[3] is alpha x 255 x 65536.
            const std::uint32_t a =
                static_cast<std::uint32_t>((std::uint64_t{v[3]} + 255 * 32768) / (255 * 65536));
            o[3] = static_cast<std::uint8_t>((a * modulate[3] + 127) / 255);
            if (v[3] == 0) continue;
            constexpr std::uint32_t kOpaque = 255u * 255 * 65536;
            if (v[3] == kOpaque) {
                // The common case, with a constant divisor.
                for (int c = 0; c < 3; ++c) {
                    const std::uint32_t straight = static_cast<std::uint32_t>(
                        (std::uint64_t{v[c]} + 255 * 32768) / (255 * 65536));
                    o[c] = static_cast<std::uint8_t>((straight * modulate[c] + 127) / 255);
                }
                continue;
            }
            for (int c = 0; c < 3; ++c) {
                const std::uint64_t straight =
                    std::min<std::uint64_t>(255, (std::uint64_t{v[c]} * 255 + v[3] / 2) / v[3]);
                o[c] = static_cast<std::uint8_t>((straight * modulate[c] + 127) / 255);
            }
        }
    }
    return result;
}

}  // namespace

Bitmap ResampleRegion(const Bitmap& bitmap, PixelRect src, int width, int height,
                      std::array<std::uint8_t, 4> modulate, bool flipX, bool flipY) {
    if (bitmap.Empty()) return {};
    const auto pixel = [&bitmap](int x, int y) {
        const std::uint8_t* p = bitmap.At(x, y);
        return std::array<std::uint8_t, 4>{p[0], p[1], p[2], p[3]};
    };
    return Resample(bitmap.width, bitmap.height, pixel, src, width, height, modulate, flipX, flipY);
}

Bitmap ResampleRegion(const SourcePixels& source, bool opaque, PixelRect src, int width, int height,
                      std::array<std::uint8_t, 4> modulate, bool flipX, bool flipY) {
    if (!source.pixels) return {};
    const auto pixel = [&source, opaque](int x, int y) {
        const std::uint32_t w = source.pixels[static_cast<std::ptrdiff_t>(y) * source.pitch + x];
        return std::array<std::uint8_t, 4>{
            static_cast<std::uint8_t>(w >> 16), static_cast<std::uint8_t>(w >> 8),
            static_cast<std::uint8_t>(w),
            opaque ? std::uint8_t{255} : static_cast<std::uint8_t>(w >> 24)};
    };
    return Resample(source.width, source.height, pixel, src, width, height, modulate, flipX, flipY);
}

}  // namespace Engine
