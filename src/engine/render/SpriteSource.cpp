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

SpriteSource::Raster SpriteSource::RasterFor(float scale) const {
    if (!document_) return {bitmap_, 1.0f};
    float bucket = BucketScale(scale);
    const float side = std::max(baseSize_.x, baseSize_.y);
    if (side * bucket > kMaxRasterSide) bucket = kMaxRasterSide / side;
    const float smallest = 1.0f / std::max(1.0f, std::min(baseSize_.x, baseSize_.y));
    bucket = std::max(bucket, smallest);

    ++uses_;
    for (Entry& e : rasters_) {
        if (e.scale == bucket) {
            e.lastUse = uses_;
            return {e.bitmap, e.scale};
        }
    }
    const int w = std::max(1, static_cast<int>(std::ceil(baseSize_.x * bucket)));
    const int h = std::max(1, static_cast<int>(std::ceil(baseSize_.y * bucket)));
    auto bitmap = std::make_shared<const Bitmap>(document_->Rasterize(w, h));
    if (rasters_.size() >= kMaxRastersKept) {
        auto oldest =
            std::min_element(rasters_.begin(), rasters_.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        rasters_.erase(oldest);
    }
    rasters_.push_back({bucket, bitmap, uses_});
    return {bitmap, bucket};
}

}  // namespace Engine
