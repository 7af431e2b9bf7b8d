#include "engine/render/SpriteSource.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SvgRasterizer.h"

namespace Engine {

std::shared_ptr<SpriteSource> SpriteSource::FromSvg(std::shared_ptr<const SvgDocument> document,
                                                    std::string name) {
    std::shared_ptr<SpriteSource> s(new SpriteSource());
    s->name_ = std::move(name);
    s->baseSize_ = document->Size();
    s->document_ = std::move(document);
    return s;
}

std::shared_ptr<SpriteSource> SpriteSource::FromBitmap(std::shared_ptr<const Bitmap> bitmap,
                                                       std::string name) {
    std::shared_ptr<SpriteSource> s(new SpriteSource());
    s->name_ = std::move(name);
    s->baseSize_ = {static_cast<float>(bitmap->width), static_cast<float>(bitmap->height)};
    s->bitmap_ = std::move(bitmap);
    return s;
}

float SpriteSource::BucketScale(float scale) {
    if (!(scale > 0.0f)) return 1.0f;
    const float steps = std::ceil(std::log2(scale) * 2.0f - 1e-4f);
    return std::exp2(steps * 0.5f);
}

SpriteSource::Raster SpriteSource::Make(int w, int h) const {
    const Vector2 scale{w / baseSize_.x, h / baseSize_.y};
    for (Entry& e : rasters_) {
        if (e.width == w && e.height == h) {
            e.lastUse = uses_;
            return {e.bitmap, scale};
        }
    }
    auto bitmap = std::make_shared<Bitmap>(document_->Rasterize(w, h));
    if (rasters_.size() >= kMaxRastersKept) {
        auto oldest =
            std::min_element(rasters_.begin(), rasters_.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        rasters_.erase(oldest);
    }
    rasters_.push_back({w, h, bitmap, uses_});
    return {bitmap, scale};
}

void SpriteSource::DropPixels(const Bitmap* raster) const {
    for (Entry& e : rasters_) {
        if (e.bitmap.get() == raster) {
            e.bitmap->pixels.clear();
            e.bitmap->pixels.shrink_to_fit();
        }
    }
}

void SpriteSource::ForgetRaster(const Bitmap* raster) const {
    std::erase_if(rasters_, [raster](const Entry& e) { return e.bitmap.get() == raster; });
}

SpriteSource::Raster SpriteSource::RasterFor(Vector2 scale) const {
    return RasterFor(scale, ++ownFrames_);
}

SpriteSource::Raster SpriteSource::RasterFor(Vector2 scale, std::uint64_t frame) const {
    if (!document_) return {bitmap_, {1.0f, 1.0f}};
    ++uses_;
    const float side = std::max(baseSize_.x, baseSize_.y);
    // Never past the side cap, keeping the shape.
    const auto fit = [&](float sx, float sy) {
        const float over = std::max(baseSize_.x * sx, baseSize_.y * sy) / kMaxRasterSide;
        if (over > 1.0f) sx /= over, sy /= over;
        return std::pair{std::max(1, static_cast<int>(std::ceil(baseSize_.x * sx - 1e-3f))),
                         std::max(1, static_cast<int>(std::ceil(baseSize_.y * sy - 1e-3f)))};
    };
    const float sx = scale.x > 0.0f ? scale.x : 1.0f, sy = scale.y > 0.0f ? scale.y : 1.0f;
    // Named variables, not a structured binding: lambdas below capture them.
    const auto fitted = fit(sx, sy);
    const int w = fitted.first, h = fitted.second;
    for (Entry& e : rasters_) {
        if (e.width == w && e.height == h) {
            e.lastUse = uses_;
            return {e.bitmap, {w / baseSize_.x, h / baseSize_.y}};
        }
    }
    // Sizes not asked for in the last frames are forgotten; a size asked for in enough
    // frames, while few sizes are in play, is at rest.
    std::erase_if(requests_, [frame](const Request& r) { return r.lastFrame + 2 < frame; });
    auto req = std::find_if(requests_.begin(), requests_.end(),
                            [&](const Request& r) { return r.width == w && r.height == h; });
    if (req == requests_.end()) {
        requests_.push_back({w, h, 1, frame});
        req = requests_.end() - 1;
    } else if (req->lastFrame != frame) {
        ++req->frames;
        req->lastFrame = frame;
    }
    if (req->frames >= kFramesForExactSize && requests_.size() < kMaxRastersKept) return Make(w, h);
    // Not settled yet: the half-octave step at or above the larger scale.
    const float bucket = std::max(BucketScale(std::max(sx, sy)), 1.0f / std::max(1.0f, side));
    const auto [bw, bh] = fit(bucket, bucket);
    return Make(bw, bh);
}

}  // namespace Engine
