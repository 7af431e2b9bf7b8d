#pragma once

#include <array>
#include <cstdint>

#include "engine/render/Bitmap.h"

namespace Engine {

// A source rectangle of a bitmap in pixels (y down), as blits take it.
struct PixelRect {
    int x = 0, y = 0, width = 0, height = 0;
    constexpr bool operator==(const PixelRect&) const = default;
};

// 32-bit pixels as SDL's software surfaces hold them: 0xAARRGGBB words, `pitch` in words.
struct SourcePixels {
    const std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};
struct TargetPixels {
    std::uint32_t* pixels = nullptr;
    int width = 0, height = 0, pitch = 0;
};

// `src` of `bitmap` drawn at exactly `width` x `height`: bilinear on premultiplied colour (so
// no dark fringes at transparent edges), multiplied by `modulate` (R, G, B, A bytes), mirrored
// on request. What a steady scaled or tinted quad is baked into, so it blits pixel for pixel.
Bitmap ResampleRegion(const Bitmap& bitmap, PixelRect src, int width, int height,
                      std::array<std::uint8_t, 4> modulate, bool flipX = false, bool flipY = false);
// The same from a texture's own 0xAARRGGBB words (`opaque`: their top byte is not alpha).
Bitmap ResampleRegion(const SourcePixels& source, bool opaque, PixelRect src, int width, int height,
                      std::array<std::uint8_t, 4> modulate, bool flipX = false, bool flipY = false);

}  // namespace Engine
