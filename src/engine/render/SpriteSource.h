#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Bitmap.h"

namespace Engine {

class SvgDocument;

// The pixels behind sprites: a vector document rasterised at the density it is drawn at, or
// a fixed bitmap. Rasters are cached by scale in half-octave steps, so a small zoom reuses
// one and a big change of zoom or window size makes a new one.
class SpriteSource {
public:
    static std::shared_ptr<SpriteSource> FromSvg(std::shared_ptr<const SvgDocument> document,
                                                 std::string name);
    static std::shared_ptr<SpriteSource> FromBitmap(std::shared_ptr<const Bitmap> bitmap,
                                                    std::string name);

    const std::string& Name() const { return name_; }
    bool IsVector() const { return document_ != nullptr; }
    // Size in pixels at scale 1 (the SVG's own size, or the bitmap's).
    Vector2 BaseSize() const { return baseSize_; }

    struct Raster {
        std::shared_ptr<const Bitmap> bitmap;
        float scale = 1.0f;  // raster pixels per base pixel
    };
    // The raster to draw with when one base pixel covers `scale` screen pixels.
    Raster RasterFor(float scale) const;
    // The cache step a scale falls in: never below the scale, so rasters are only shrunk.
    static float BucketScale(float scale);
    std::size_t CachedRasterCount() const { return rasters_.size(); }

    static constexpr int kMaxRasterSide = 4096;
    static constexpr std::size_t kMaxRastersKept = 3;

private:
    SpriteSource() = default;
    struct Entry {
        float scale = 1.0f;
        std::shared_ptr<const Bitmap> bitmap;
        std::uint64_t lastUse = 0;
    };
    std::string name_;
    std::shared_ptr<const SvgDocument> document_;
    std::shared_ptr<const Bitmap> bitmap_;
    Vector2 baseSize_;
    mutable std::vector<Entry> rasters_;
    mutable std::uint64_t uses_ = 0;
};

}  // namespace Engine
