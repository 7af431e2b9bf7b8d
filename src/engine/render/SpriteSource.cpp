#include "engine/render/SpriteSource.h"

#include <algorithm>
#include <cmath>

#include "engine/render/RasterBudget.h"
#include "engine/render/RasterShare.h"
#include "engine/render/SvgRasterizer.h"

namespace Engine {

SpriteSource::SpriteSource() = default;
SpriteSource::~SpriteSource() {
    ReleaseBands();
}

void SpriteSource::ReleaseBands() const {
    if (!share_ || share_->bandsOwner != this) return;
    share_->bands.reset();
    share_->bandsOwner = nullptr;
}

std::shared_ptr<SpriteSource> SpriteSource::FromSvg(std::shared_ptr<const SvgDocument> document,
                                                    std::string name,
                                                    std::shared_ptr<RasterShare> share) {
    std::shared_ptr<SpriteSource> s(new SpriteSource());
    s->name_ = std::move(name);
    s->baseSize_ = document->Size();
    s->document_ = std::move(document);
    s->share_ = share ? std::move(share) : std::make_shared<RasterShare>(0);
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

SpriteSource::Raster SpriteSource::Make(int w, int h, RasterBudget* budget,
                                        std::uint64_t frame) const {
    const Vector2 scale{w / baseSize_.x, h / baseSize_.y};
    for (Entry& e : rasters_) {
        if (e.width == w && e.height == h) {
            e.lastUse = uses_;
            return {e.bitmap, scale};
        }
    }
    const std::size_t pixels = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    std::shared_ptr<Bitmap> bitmap;
    if (budget) {
        // With nothing to stand in, the sprite cannot wait.
        if (rasters_.empty()) {
            budget->Spend(pixels);
        } else if (pixels > budget->Whole()) {
            // Larger than a frame may take: as many rows as the frame has room for, begun only
            // once there is room and no other source's grew in this frame or the last.
            RasterShare& share = *share_;
            if (share.bandsOwner == this &&
                (share.bands->Width() != w || share.bands->Height() != h))
                ReleaseBands();
            if (share.bands && share.bandsOwner != this && share.bandsFrame + 1 >= frame)
                return Nearest(w, h);
            const std::size_t rows = budget->Left() / static_cast<std::size_t>(w);
            if (share.bandsOwner != this) {
                if (rows == 0) return Nearest(w, h);
                share.bands = SvgBands::Start(document_, w, h, &share.workers);
                share.bandsOwner = share.bands ? this : nullptr;
            }
            if (share.bandsOwner == this) {
                budget->Spend(rows * static_cast<std::size_t>(w));
                share.bandsFrame = frame;
                if (!share.bands->Draw(static_cast<int>(std::min<std::size_t>(rows, h))))
                    return Nearest(w, h);
                bitmap = std::make_shared<Bitmap>(share.bands->Finish());
                ReleaseBands();
            }
        } else if (!budget->Take(pixels)) {
            return Nearest(w, h);
        }
    }
    if (!bitmap) bitmap = std::make_shared<Bitmap>(document_->Rasterize(w, h, &share_->workers));
    // Made whole meanwhile (nothing else was left to draw with): its bands are not needed.
    if (share_->bandsOwner == this && share_->bands->Width() == w && share_->bands->Height() == h)
        ReleaseBands();
    if (rasters_.size() >= kMaxRastersKept) {
        auto oldest =
            std::min_element(rasters_.begin(), rasters_.end(),
                             [](const Entry& a, const Entry& b) { return a.lastUse < b.lastUse; });
        rasters_.erase(oldest);
    }
    rasters_.push_back({w, h, bitmap, uses_});
    return {bitmap, scale};
}

SpriteSource::Raster SpriteSource::Nearest(int w, int h) const {
    // The smallest that covers the size (only shrunk, as the steps are), else the largest.
    const auto area = [](const Entry& e) {
        return static_cast<std::int64_t>(e.width) * static_cast<std::int64_t>(e.height);
    };
    Entry* best = nullptr;
    for (Entry& e : rasters_) {
        const bool covers = e.width >= w && e.height >= h;
        const bool bestCovers = best && best->width >= w && best->height >= h;
        if (!best || (covers && (!bestCovers || area(e) < area(*best))) ||
            (!covers && !bestCovers && area(e) > area(*best)))
            best = &e;
    }
    best->lastUse = uses_;
    return {best->bitmap, {best->width / baseSize_.x, best->height / baseSize_.y}};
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

SpriteSource::Raster SpriteSource::RasterFor(Vector2 scale, std::uint64_t frame,
                                             RasterBudget* budget) const {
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
    // A sprite seen for the first time is most likely at rest: a step first would mean a
    // second raster a few frames later.
    const bool atRest = req->frames >= kFramesForExactSize && requests_.size() < kMaxRastersKept;
    if (rasters_.empty() || atRest) return Make(w, h, budget, frame);
    // Not settled yet: the half-octave step at or above the scale, on each axis (a sky
    // stretched wide and flat would otherwise be rasterised as tall as it is wide).
    const float least = 1.0f / std::max(1.0f, side);
    const auto [bw, bh] = fit(std::max(BucketScale(sx), least), std::max(BucketScale(sy), least));
    return Make(bw, bh, budget, frame);
}

}  // namespace Engine
