// Fuzzes SVG bytes through the sprites' rasterizer path: parse, measure, and rasterise at the
// sizes a sprite is drawn at (small, to keep runs fast; the side cap is the source's own).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "FuzzInput.h"
#include "engine/render/SpriteSource.h"
#include "engine/render/SvgRasterizer.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string error;
    std::shared_ptr<const Engine::SvgDocument> doc =
        Engine::SvgDocument::FromText(FuzzInput::Text(data, size), error);
    if (!doc) return 0;
    const auto source = Engine::SpriteSource::FromSvg(doc, "fuzz");
    const Engine::Vector2 base = source->BaseSize();
    // Drawn about 64 pixels across, then at a tenth of that.
    const float side = std::max(base.x, base.y);
    const float scale = side > 0.0f ? 64.0f / side : 1.0f;
    for (const float s : {scale, scale * 0.1f}) {
        const auto raster = source->RasterFor(s);
        if (raster.bitmap && (raster.bitmap->width > Engine::SpriteSource::kMaxRasterSide ||
                              raster.bitmap->height > Engine::SpriteSource::kMaxRasterSide))
            __builtin_trap();
    }
    return 0;
}
