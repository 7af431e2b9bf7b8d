#include "engine/render/SoftwareBlit.h"

#include <algorithm>
#include <bit>

namespace Engine {
namespace {

// Pixels are read and written a byte a channel (B, G, R, A in memory).
static_assert(std::endian::native == std::endian::little);

// x / 255, exact for every x below 65536.
constexpr std::uint32_t Div255(std::uint32_t x) {
    return (x * 0x8081u) >> 23;
}

// Destination pixel centres carried into the source in 16.16 fixed point, as SDL's bilinear
// stretch does (half a step rounded, less half a pixel).
struct Scaler {
    std::int64_t start = 0, step = 0;
};
Scaler LinearScaler(int srcN, int dstN) {
    const std::int64_t step = (std::int64_t{srcN} << 16) / dstN;
    return {((step * 0x8000 + 0x8000) >> 16) - 0x8000, step};
}
// Nearest: the source pixel under each destination pixel's centre.
Scaler NearestScaler(int srcN, int dstN) {
    const std::int64_t step = (std::int64_t{srcN} << 16) / dstN;
    return {step / 2, step};
}

// How the sampled pixel meets the frame: each is the rounding of the blit SDL picks for it.
enum class Mode {
    Copy,          // no blending, no tint
    Modulate,      // no blending, tinted: s x m / 255
    PixelAlpha,    // per-pixel alpha, no modulation
    SurfaceAlpha,  // an opaque picture at a constant alpha
    Full,          // modulation, then premultiply and blend, all divided by 255
};

struct Channels {
    std::uint32_t r, g, b, a;
};
constexpr std::uint32_t Pack(std::uint32_t r, std::uint32_t g, std::uint32_t b) {
    return 0xff000000u | (r << 16) | (g << 8) | b;
}

template <Mode M>
void Combine(const std::uint32_t* src, std::uint32_t* dst, int n, Channels mod, bool alpha) {
    for (int i = 0; i < n; ++i) {
        const std::uint32_t s = src[i], d = dst[i];
        const std::uint32_t sr = (s >> 16) & 255, sg = (s >> 8) & 255, sb = s & 255;
        const std::uint32_t dr = (d >> 16) & 255, dg = (d >> 8) & 255, db = d & 255;
        if constexpr (M == Mode::Copy) {
            dst[i] = s | 0xff000000u;
        } else if constexpr (M == Mode::Modulate) {
            dst[i] = Pack(Div255(sr * mod.r), Div255(sg * mod.g), Div255(sb * mod.b));
        } else if constexpr (M == Mode::PixelAlpha) {
            const std::uint32_t a = alpha ? s >> 24 : 255;
            if (a == 255) {
                dst[i] = s | 0xff000000u;
            } else if (a != 0) {
                const std::uint32_t k = 255 - a;
                dst[i] = Pack(((sr * a) >> 8) + ((dr * k) >> 8), ((sg * a) >> 8) + ((dg * k) >> 8),
                              ((sb * a) >> 8) + ((db * k) >> 8));
            }
        } else if constexpr (M == Mode::SurfaceAlpha) {
            const auto mix = [a = static_cast<int>(mod.a)](std::uint32_t sc, std::uint32_t dc) {
                const int sv = static_cast<int>(sc), dv = static_cast<int>(dc);
                return static_cast<std::uint32_t>(dv + (((sv - dv) * a) >> 8));
            };
            if (mod.a == 128) {
                // Halving the sum, as SDL does for exactly half.
                dst[i] = Pack(((sr & 0xfe) + (dr & 0xfe)) / 2 + (sr & dr & 1),
                              ((sg & 0xfe) + (dg & 0xfe)) / 2 + (sg & dg & 1),
                              ((sb & 0xfe) + (db & 0xfe)) / 2 + (sb & db & 1));
            } else {
                dst[i] = Pack(mix(sr, dr), mix(sg, dg), mix(sb, db));
            }
        } else {
            const std::uint32_t a = Div255((alpha ? s >> 24 : 255) * mod.a), k = 255 - a;
            dst[i] = Pack(Div255(Div255(sr * mod.r) * a) + Div255(dr * k),
                          Div255(Div255(sg * mod.g) * a) + Div255(dg * k),
                          Div255(Div255(sb * mod.b) * a) + Div255(db * k));
        }
    }
}

}  // namespace

const std::uint16_t* SoftwareBlitter::Filtered(const SourcePixels& source, int y, int keep) {
    for (int i = 0; i < 2; ++i) {
        if (filteredRow_[i] == y) return filtered_[i].data();
    }
    const int slot = filteredRow_[0] == keep ? 1 : 0;
    std::vector<std::uint16_t>& out = filtered_[slot];
    // Two channels a word (each weighted sum stays below 2^15), stored as four 16-bit values
    // in memory order (B, G, R, A).
    const std::uint32_t* row =
        source.pixels + static_cast<std::ptrdiff_t>(y) * source.pitch + filteredX_;
    const std::size_t n = cols_.size();
    auto* o = reinterpret_cast<std::uint32_t*>(out.data());
    for (std::size_t k = 0; k < n; ++k, o += 2) {
        const Tap t = cols_[k];
        const std::uint32_t p = row[t.i0], q = row[t.i1];
        const std::uint32_t g = 128 - t.f;
        const std::uint32_t rb = (p & 0x00ff00ffu) * g + (q & 0x00ff00ffu) * t.f;
        const std::uint32_t ag = ((p >> 8) & 0x00ff00ffu) * g + ((q >> 8) & 0x00ff00ffu) * t.f;
        o[0] = (rb & 0xffffu) | (ag << 16);
        o[1] = (rb >> 16) | (ag & 0xffff0000u);
    }
    filteredRow_[slot] = y;
    return out.data();
}

void SoftwareBlitter::SampleRow(const SourcePixels& source, const BlitSpec& spec, int row,
                                bool scaled) {
    const PixelRect& src = spec.src;
    const std::size_t n = cols_.size();
    if (!scaled || !spec.linear) {
        int sy = src.y + row;
        if (scaled) {
            const Scaler rs = NearestScaler(src.height, spec.dst.height);
            sy = src.y +
                 std::min(src.height - 1, static_cast<int>((rs.start + row * rs.step) >> 16));
        }
        const std::uint32_t* line =
            source.pixels + static_cast<std::ptrdiff_t>(sy) * source.pitch + src.x;
        // Unscaled and unmirrored: the source row itself.
        if (!scaled && !spec.flipX) {
            sampled_ = line + cols_.front().i0;
            return;
        }
        for (std::size_t k = 0; k < n; ++k)
            samples_[k] = line[cols_[k].i0];
        sampled_ = samples_.data();
        return;
    }
    const Scaler rs = LinearScaler(src.height, spec.dst.height);
    const std::int64_t fp = rs.start + row * rs.step;
    int i0 = 0, i1 = 0;
    std::uint32_t f = 0;
    if (fp >= 0) {
        const int index = static_cast<int>(fp >> 16);
        if (index > src.height - 2) {
            i0 = i1 = src.height - 1;
        } else {
            i0 = index;
            i1 = index + 1;
            f = static_cast<std::uint32_t>((fp >> 9) & 127);
        }
    }
    const std::uint16_t* top = Filtered(source, src.y + i0, src.y + i1);
    const std::uint16_t* bottom = f ? Filtered(source, src.y + i1, src.y + i0) : top;
    // Every channel of the row at once: a plain loop over the filtered values.
    // Signed 16-bit products summed in 32 bits: what SSE2's multiply-add does in one step.
    const auto g = static_cast<std::int16_t>(128 - f), h = static_cast<std::int16_t>(f);
    auto* out = reinterpret_cast<std::uint8_t*>(samples_.data());
    const auto* t16 = reinterpret_cast<const std::int16_t*>(top);
    const auto* b16 = reinterpret_cast<const std::int16_t*>(bottom);
    for (std::size_t i = 0; i < n * 4; ++i)
        out[i] =
            static_cast<std::uint8_t>((std::int32_t{t16[i]} * g + std::int32_t{b16[i]} * h) >> 14);
    sampled_ = samples_.data();
}

std::int64_t SoftwareBlitter::Blit(const SourcePixels& source, const TargetPixels& target,
                                   const BlitSpec& spec) {
    const PixelRect& src = spec.src;
    const PixelRect& dst = spec.dst;
    if (!source.pixels || !target.pixels || src.width <= 0 || src.height <= 0 || dst.width <= 0 ||
        dst.height <= 0 || src.x < 0 || src.y < 0 || src.x + src.width > source.width ||
        src.y + src.height > source.height)
        return 0;
    const int x0 = std::max({dst.x, spec.clip.x, 0});
    const int y0 = std::max({dst.y, spec.clip.y, 0});
    const int x1 = std::min({dst.x + dst.width, spec.clip.x + spec.clip.width, target.width});
    const int y1 = std::min({dst.y + dst.height, spec.clip.y + spec.clip.height, target.height});
    if (x1 <= x0 || y1 <= y0) return 0;

    const bool scaled = src.width != dst.width || src.height != dst.height;
    const bool flipped = spec.flipX || spec.flipY;
    const Channels mod{spec.modulate[0], spec.modulate[1], spec.modulate[2], spec.modulate[3]};
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    // A mirrored copy goes through a picture with alpha, even from an opaque one.
    const bool alpha = spec.sourceAlpha || flipped;
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.width <= target.width &&
                        dst.y + dst.height <= target.height;
    Mode mode = Mode::Copy;
    if (!spec.blend) {
        mode = tinted ? Mode::Modulate : Mode::Copy;
    } else if (tinted || (alpha && mod.a != 255) ||
               (!spec.linear && scaled && !flipped && inside)) {
        // A nearest stretch inside the frame blends in the same pass, with SDL's general blit.
        mode = Mode::Full;
    } else if (alpha) {
        mode = Mode::PixelAlpha;
    } else if (mod.a != 255) {
        mode = Mode::SurfaceAlpha;
    }

    // Taps of the visible columns, mirrored as asked.
    const int n = x1 - x0;
    cols_.resize(static_cast<std::size_t>(n));
    const Scaler cs =
        spec.linear ? LinearScaler(src.width, dst.width) : NearestScaler(src.width, dst.width);
    for (int k = 0; k < n; ++k) {
        const int d = x0 + k - dst.x;
        const int sd = spec.flipX ? dst.width - 1 - d : d;
        Tap& t = cols_[static_cast<std::size_t>(k)];
        if (!scaled) {
            t = {sd, sd, 0};
            continue;
        }
        const std::int64_t fp = cs.start + sd * cs.step;
        if (!spec.linear) {
            const int i = std::min(src.width - 1, static_cast<int>(fp >> 16));
            t = {i, i, 0};
        } else if (fp < 0) {
            t = {0, 0, 0};
        } else if (const int i = static_cast<int>(fp >> 16); i > src.width - 2) {
            t = {src.width - 1, src.width - 1, 0};
        } else {
            t = {i, i + 1, static_cast<std::uint32_t>((fp >> 9) & 127)};
        }
    }
    samples_.resize(static_cast<std::size_t>(n));
    for (auto& f : filtered_)
        f.resize(static_cast<std::size_t>(n) * 4);
    filteredRow_[0] = filteredRow_[1] = -1;
    filteredX_ = src.x;

    for (int y = y0; y < y1; ++y) {
        const int d = y - dst.y;
        SampleRow(source, spec, spec.flipY ? dst.height - 1 - d : d, scaled);
        std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + x0;
        switch (mode) {
            case Mode::Copy:
                Combine<Mode::Copy>(sampled_, out, n, mod, alpha);
                break;
            case Mode::Modulate:
                Combine<Mode::Modulate>(sampled_, out, n, mod, alpha);
                break;
            case Mode::PixelAlpha:
                Combine<Mode::PixelAlpha>(sampled_, out, n, mod, alpha);
                break;
            case Mode::SurfaceAlpha:
                Combine<Mode::SurfaceAlpha>(sampled_, out, n, mod, alpha);
                break;
            case Mode::Full:
                Combine<Mode::Full>(sampled_, out, n, mod, alpha);
                break;
        }
    }
    return static_cast<std::int64_t>(n) * (y1 - y0);
}

}  // namespace Engine
