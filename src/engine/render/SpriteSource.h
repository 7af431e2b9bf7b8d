#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Bitmap.h"

namespace Engine {

class RasterBudget;
struct RasterShare;
class SvgBands;
class SvgDocument;

// The pixels behind sprites: a vector document rasterised at the density it is drawn at, or
// a fixed bitmap. The first size asked for, and a size asked for again and again (a sprite at
// rest), get a raster of exactly that size, drawn pixel for pixel; sizes that keep changing
// (a zoom) share rasters in half-octave steps on each axis, so only a big change of zoom or
// window size rasterises anew. With a budget, a new raster waits for a frame with room while
// one already made stands in.
class SpriteSource {
public:
    // Sources of one library share a raster thread and take turns at large rasters drawn over
    // frames; without a share, the source rasterises on the caller's thread.
    static std::shared_ptr<SpriteSource> FromSvg(std::shared_ptr<const SvgDocument> document,
                                                 std::string name,
                                                 std::shared_ptr<RasterShare> share = {});
    static std::shared_ptr<SpriteSource> FromBitmap(std::shared_ptr<const Bitmap> bitmap,
                                                    std::string name);
    ~SpriteSource();

    const std::string& Name() const { return name_; }
    bool IsVector() const { return document_ != nullptr; }
    const SvgDocument* Document() const { return document_.get(); }
    // Size in pixels at scale 1 (the SVG's own size, or the bitmap's).
    Vector2 BaseSize() const { return baseSize_; }

    struct Raster {
        std::shared_ptr<const Bitmap> bitmap;
        Vector2 scale{1.0f, 1.0f};  // raster pixels per base pixel, on each axis
    };
    // The raster to draw with when one base pixel covers `scale` screen pixels, in frame
    // `frame` of the renderer (without one, each call counts as a frame of its own). A raster
    // still to be made takes its pixels from `budget`; when the frame has no room left, the
    // nearest raster already made is given instead (its own `scale` says how to draw it).
    Raster RasterFor(Vector2 scale, std::uint64_t frame, RasterBudget* budget = nullptr) const;
    Raster RasterFor(Vector2 scale) const;
    Raster RasterFor(float scale) const { return RasterFor(Vector2{scale, scale}); }
    // The cache step a scale falls in: never below the scale, so rasters are only shrunk.
    static float BucketScale(float scale);
    std::size_t CachedRasterCount() const { return rasters_.size(); }
    // A vector raster whose pixels a texture now holds: its CPU pixels go, so each raster is
    // kept once. It keeps its size and identity (the texture's key); a raster without pixels
    // is made again once forgotten (its texture went).
    void DropPixels(const Bitmap* raster) const;
    void ForgetRaster(const Bitmap* raster) const;

    static constexpr int kMaxRasterSide = 4096;
    static constexpr std::size_t kMaxRastersKept = 4;
    // Asked for in this many frames running, a size is rasterised exactly.
    static constexpr int kFramesForExactSize = 3;

private:
    SpriteSource();
    struct Entry {
        int width = 0, height = 0;
        std::shared_ptr<Bitmap> bitmap;
        std::uint64_t lastUse = 0;
    };
    struct Request {
        int width = 0, height = 0, frames = 0;
        std::uint64_t lastFrame = 0;
    };
    // The raster of exactly that size, made when missing and the budget allows (one larger
    // than a frame's budget in bands over frames, when no other source's is on its way);
    // else the nearest one kept.
    Raster Make(int width, int height, RasterBudget* budget, std::uint64_t frame) const;
    // Lets go of the share's raster on its way when it is this source's.
    void ReleaseBands() const;
    Raster Nearest(int width, int height) const;
    std::string name_;
    std::shared_ptr<const SvgDocument> document_;
    std::shared_ptr<RasterShare> share_;
    std::shared_ptr<const Bitmap> bitmap_;
    Vector2 baseSize_;
    mutable std::vector<Entry> rasters_;
    mutable std::vector<Request> requests_;
    mutable std::uint64_t uses_ = 0;
    mutable std::uint64_t ownFrames_ = 0;
};

}  // namespace Engine
