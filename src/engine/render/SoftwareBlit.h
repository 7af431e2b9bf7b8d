#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/render/BlitRows.h"
#include "engine/render/Resample.h"

namespace Engine {

// One textured rectangle as the software renderer is asked to copy it.
struct BlitJob {
    PixelRect src;   // source pixels (y down), inside the source
    PixelRect dst;   // where they land on the target; may reach past its edges
    PixelRect clip;  // the part of the target that may change
    std::array<std::uint8_t, 4> modulate{255, 255, 255, 255};  // R, G, B, A
    bool sourceAlpha = true;  // ARGB; XRGB pixels are opaque whatever their top byte
    bool blend = true;
    bool linear = true;  // bilinear, or nearest
    bool flipX = false, flipY = false;
};

// Draws a scaled, tinted, blended or mirrored copy straight into a software frame in one
// pass. SDL's own copy stretches into a temporary picture the size of the destination and
// blends that in a second pass; this one gives the same pixels (the same 7-bit bilinear
// taps, the same rounding of each blend SDL would pick) without the temporary. Where SDL
// clips a scaled copy to a clip rectangle it rounds the source rectangle and shifts the
// picture; here a clipped copy is the unclipped one cut, as at the frame's edges.
class SoftwareBlitter {
public:
    // The pixels written, 0 when none was visible.
    std::int64_t Blit(const SourcePixels& source, const TargetPixels& target, const BlitJob& job);

private:
    // The source row `y` filtered across the visible columns (four 16-bit channels a pixel).
    const std::int16_t* Filtered(const SourcePixels& source, int y, int keep);
    void SampleRow(const SourcePixels& source, const BlitJob& job, int row, bool scaled);

    std::vector<BlitRows::Tap> cols_;
    std::vector<std::int16_t> filtered_[2];
    int filteredRow_[2] = {-1, -1};
    int filteredX_ = 0;  // the source column offset the filtered rows were made for
    std::vector<std::uint32_t> samples_;
    const std::uint32_t* sampled_ = nullptr;  // the current row's samples
};

}  // namespace Engine
