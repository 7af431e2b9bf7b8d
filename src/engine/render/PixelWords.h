#pragma once

#include <cstddef>
#include <cstdint>

namespace Engine {

// Straight RGBA bytes as the textures hold them: one 0xAARRGGBB word a pixel. A menu's first
// frame turns a few million pixels into textures, so these run a vector at a time.
void RgbaToArgbWords(const std::uint8_t* rgba, std::uint32_t* out, std::size_t count);

struct AlphaKind {
    bool opaque = true;  // every alpha is 255
    bool clear = true;   // every alpha is 0
};
// Stops reading once the pixels are known to be neither.
AlphaKind ScanAlpha(const std::uint8_t* rgba, std::size_t count);

}  // namespace Engine
