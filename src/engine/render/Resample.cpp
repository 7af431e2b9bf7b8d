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
}  // namespace

Bitmap ResampleRegion(const Bitmap& bitmap, PixelRect src, int width, int height,
                      std::array<std::uint8_t, 4> modulate, bool flipX, bool flipY) {
    // The part of the source that exists.
    const int x0 = std::clamp(src.x, 0, std::max(0, bitmap.width - 1));
    const int y0 = std::clamp(src.y, 0, std::max(0, bitmap.height - 1));
    const int sw = std::clamp(src.x + src.width, x0 + 1, bitmap.width) - x0;
    const int sh = std::clamp(src.y + src.height, y0 + 1, bitmap.height) - y0;
    if (bitmap.Empty() || width <= 0 || height <= 0) return {};
    Bitmap out(width, height);
    const std::vector<Tap> cols = Taps(x0, sw, width, flipX);
    const std::vector<Tap> rows = Taps(y0, sh, height, flipY);
    // Premultiplied source in 16 bits a channel, so the filter never bleeds hidden colour.
    const auto premul = [&](int x, int y, int c) -> int {
        const std::uint8_t* p = bitmap.At(x, y);
        return c == 3 ? p[3] * 255 : p[c] * p[3];
    };
    for (int y = 0; y < height; ++y) {
        const Tap& ty = rows[static_cast<std::size_t>(y)];
        for (int x = 0; x < width; ++x) {
            const Tap& tx = cols[static_cast<std::size_t>(x)];
            double v[4];
            for (int c = 0; c < 4; ++c) {
                const double top =
                    premul(tx.i0, ty.i0, c) * (256 - tx.w) + premul(tx.i1, ty.i0, c) * tx.w;
                const double bottom =
                    premul(tx.i0, ty.i1, c) * (256 - tx.w) + premul(tx.i1, ty.i1, c) * tx.w;
                v[c] = (top * (256 - ty.w) + bottom * ty.w) / (256.0 * 256.0 * 255.0);
            }
            std::uint8_t* o = out.At(x, y);
            const double a = v[3] * modulate[3] / 255.0;
            o[3] = static_cast<std::uint8_t>(std::clamp(std::nearbyint(a), 0.0, 255.0));
            for (int c = 0; c < 3; ++c) {
                // Straight colour again: premultiplied value over the filtered alpha.
                const double straight = v[3] > 0.0 ? v[c] * 255.0 / v[3] : 0.0;
                o[c] = static_cast<std::uint8_t>(
                    std::clamp(std::nearbyint(straight * modulate[c] / 255.0), 0.0, 255.0));
            }
        }
    }
    return out;
}

}  // namespace Engine
