/*
 * Copies one rectangle of 32-bit pixels onto another, scaling, mirroring, tinting and blending a
 * row at a time. Blit clips the job, picks one blend mode and works out which source columns each
 * visible column reads; then SampleRow produces each row and BlitRows::Combine writes it. The
 * scratch buffers are members reused from job to job, so one blitter must not run two jobs at
 * once. Scale positions are measured from the unclipped destination, which keeps a clipped copy
 * identical to the whole one.
 */
#include "engine/render/SoftwareBlit.h"

#include <algorithm>

namespace Engine {
namespace {

using BlitRows::Blend;
using BlitRows::Tap;

// Destination pixel centres carried into the source in 16.16 fixed point, as SDL's bilinear
// stretch does (half a step rounded, less half a pixel).
struct Scaler {
    std::int64_t start = 0, step = 0;
};
// Stretching 2 pixels to 4 gives step 32768 (0.5) and start -16384 (-0.25), so the four centres
// fall at -0.25, 0.25, 0.75 and 1.25. Positions before the first or past the last source pixel are
// clamped by the callers.
Scaler LinearScaler(int srcN, int dstN) {
    const std::int64_t step = (std::int64_t{srcN} << 16) / dstN;
    return {((step * 0x8000 + 0x8000) >> 16) - 0x8000, step};
}
// Nearest: the source pixel under each destination pixel's centre.
Scaler NearestScaler(int srcN, int dstN) {
    // Shrinking 4 pixels to 2 gives step 2.0 and start 1.0, so source pixels 1 and 3 are taken.
    const std::int64_t step = (std::int64_t{srcN} << 16) / dstN;
    return {step / 2, step};
}

}  // namespace

// Keeps the last two filtered rows, so an enlarged picture filters each source row once while
// neighbouring output rows share it. `keep` is the other row of the pair being mixed: its slot is
// spared, because the caller may already hold a pointer into it or is about to ask for it.
const std::int16_t* SoftwareBlitter::Filtered(const SourcePixels& source, int y, int keep) {
    for (int i = 0; i < 2; ++i) {
        if (filteredRow_[i] == y) return filtered_[i].data();
    }
    const int slot = filteredRow_[0] == keep ? 1 : 0;
    BlitRows::Filter(source.pixels + static_cast<std::ptrdiff_t>(y) * source.pitch + filteredX_,
                     cols_.data(), cols_.size(), filtered_[slot].data());
    filteredRow_[slot] = y;
    return filtered_[slot].data();
}

// Leaves `sampled_` pointing at one row of visible pixels, before tint and blend. `row` counts
// from the top of the unclipped destination, with any vertical mirroring already applied. Without
// scaling the linear setting makes no difference, so those jobs take the plain path too.
void SoftwareBlitter::SampleRow(const SourcePixels& source, const BlitJob& job, int row,
                                bool scaled) {
    const PixelRect& src = job.src;
    const std::size_t n = cols_.size();
    if (!scaled || !job.linear) {
        int sy = src.y + row;
        if (scaled) {
            const Scaler rs = NearestScaler(src.height, job.dst.height);
            sy = src.y +
                 std::min(src.height - 1, static_cast<int>((rs.start + row * rs.step) >> 16));
        }
        const std::uint32_t* line =
            source.pixels + static_cast<std::ptrdiff_t>(sy) * source.pitch + src.x;
        // Unscaled and unmirrored: the source row itself.
        if (!scaled && !job.flipX) {
            // Visible columns are consecutive here, so the first tap's offset is enough to skip
            // what was clipped on the left. The pointer goes into the source's own pixels, so
            // nothing may write through it.
            sampled_ = line + cols_.front().i0;
            return;
        }
        for (std::size_t k = 0; k < n; ++k)
            samples_[k] = line[cols_[k].i0];
        sampled_ = samples_.data();
        return;
    }
    const Scaler rs = LinearScaler(src.height, job.dst.height);
    const std::int64_t fp = rs.start + row * rs.step;
    // Above the first row's centre both taps stay on row 0 with no weight, which repeats the edge
    // row.
    int i0 = 0, i1 = 0;
    std::uint32_t f = 0;
    if (fp >= 0) {
        const int index = static_cast<int>(fp >> 16);
        if (index > src.height - 2) {
            i0 = i1 = src.height - 1;
        } else {
            i0 = index;
            i1 = index + 1;
            // The top 7 bits of the fraction become the lower row's weight: 0.75 is 49152, and
            // 49152 >> 9 gives 96 of 128.
            f = static_cast<std::uint32_t>((fp >> 9) & 127);
        }
    }
    const std::int16_t* top = Filtered(source, src.y + i0, src.y + i1);
    // With no weight the second row is never filtered, and Mix gets the same row twice.
    const std::int16_t* bottom = f ? Filtered(source, src.y + i1, src.y + i0) : top;
    BlitRows::Mix(top, bottom, f, n, samples_.data());
    sampled_ = samples_.data();
}

std::int64_t SoftwareBlitter::Blit(const SourcePixels& source, const TargetPixels& target,
                                   const BlitJob& job) {
    const PixelRect& src = job.src;
    const PixelRect& dst = job.dst;
    // The source rectangle must lie wholly inside the source: it is refused, not trimmed, since
    // every later row and column index relies on it.
    if (!source.pixels || !target.pixels || src.width <= 0 || src.height <= 0 || dst.width <= 0 ||
        dst.height <= 0 || src.x < 0 || src.y < 0 || src.x + src.width > source.width ||
        src.y + src.height > source.height)
        return 0;
    // The destination, the clip and the target are intersected. A destination at x = -3 starts at
    // x0 = 0, and its first visible column is then number 3 of the copy.
    const int x0 = std::max({dst.x, job.clip.x, 0});
    const int y0 = std::max({dst.y, job.clip.y, 0});
    const int x1 = std::min({dst.x + dst.width, job.clip.x + job.clip.width, target.width});
    const int y1 = std::min({dst.y + dst.height, job.clip.y + job.clip.height, target.height});
    if (x1 <= x0 || y1 <= y0) return 0;

    const bool scaled = src.width != dst.width || src.height != dst.height;
    const bool flipped = job.flipX || job.flipY;
    const BlitRows::Modulation mod{job.modulate[0], job.modulate[1], job.modulate[2],
                                   job.modulate[3]};
    const bool tinted = mod.r != 255 || mod.g != 255 || mod.b != 255;
    // A mirrored copy goes through a picture with alpha, even from an opaque one.
    const bool alpha = job.sourceAlpha || flipped;
    // This tests the target's edges only; a clip rectangle that cuts the copy does not change the
    // blend mode.
    const bool inside = dst.x >= 0 && dst.y >= 0 && dst.x + dst.width <= target.width &&
                        dst.y + dst.height <= target.height;
    // Copy also remains the choice with blending on when the source is opaque, the modulate is all
    // 255 and the nearest stretch case does not apply.
    Blend mode = Blend::Copy;
    if (!job.blend) {
        mode = tinted ? Blend::Modulate : Blend::Copy;
    } else if (tinted || (alpha && mod.a != 255) || (!job.linear && scaled && !flipped && inside)) {
        // A nearest stretch inside the frame blends in the same pass, with SDL's general blit.
        mode = Blend::Full;
    } else if (alpha) {
        mode = Blend::PixelAlpha;
    } else if (mod.a != 255) {
        mode = Blend::SurfaceAlpha;
    }

    // Taps of the visible columns, mirrored as asked.
    const int n = x1 - x0;
    cols_.resize(static_cast<std::size_t>(n));
    const Scaler cs =
        job.linear ? LinearScaler(src.width, dst.width) : NearestScaler(src.width, dst.width);
    for (int k = 0; k < n; ++k) {
        const int d = x0 + k - dst.x;
        // Mirroring picks the opposite destination column before scaling: in a copy 10 wide,
        // column 2 reads as column 7. Tap indices count from src.x, which is added when rows are
        // read.
        const int sd = job.flipX ? dst.width - 1 - d : d;
        Tap& t = cols_[static_cast<std::size_t>(k)];
        if (!scaled) {
            t = {sd, sd, 0};
            continue;
        }
        const std::int64_t fp = cs.start + sd * cs.step;
        if (!job.linear) {
            const int i = std::min(src.width - 1, static_cast<int>(fp >> 16));
            t = {i, i, 0};
        } else if (fp < 0) {
            // For 2 pixels stretched to 4 the linear taps are {0, 0, 0}, {0, 1, 32}, {0, 1, 96}
            // and {1, 1, 0}: the outer columns repeat the edge pixel instead of reading beside the
            // region.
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
    // Cached rows are known only by their row number, so they must be dropped for each job, whose
    // source or columns may differ. No real row is -1.
    filteredRow_[0] = filteredRow_[1] = -1;
    filteredX_ = src.x;

    for (int y = y0; y < y1; ++y) {
        const int d = y - dst.y;
        SampleRow(source, job, job.flipY ? dst.height - 1 - d : d, scaled);
        std::uint32_t* out = target.pixels + static_cast<std::ptrdiff_t>(y) * target.pitch + x0;
        BlitRows::Combine(mode, sampled_, out, static_cast<std::size_t>(n), mod, alpha);
    }
    return static_cast<std::int64_t>(n) * (y1 - y0);
}

}  // namespace Engine
