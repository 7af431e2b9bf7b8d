#pragma once

#include <memory>
#include <string>

#include "engine/math/Vector.h"
#include "engine/render/Affine2.h"
#include "engine/render/SpriteSource.h"

namespace Engine {

// Edges of a sprite that stay unscaled when it is drawn sliced, in base pixels.
struct SpriteBorder {
    float left = 0.0f, bottom = 0.0f, right = 0.0f, top = 0.0f;
    bool IsZero() const { return left == 0 && bottom == 0 && right == 0 && top == 0; }
};

// A region of a source image with a pivot and a pixels-per-unit density; cheap to copy.
// A default sprite is empty and draws nothing.
class Sprite {
public:
    Sprite() = default;
    // `region` is in base pixels with y down from the source's top edge (as image tools
    // count); an empty region means the whole source. The pivot is normalised, (0, 0) the
    // bottom-left corner.
    Sprite(std::shared_ptr<const SpriteSource> source, Rect region = {},
           Vector2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100.0f, SpriteBorder border = {},
           std::string name = {});

    bool Valid() const { return source_ != nullptr; }
    const std::string& Name() const { return name_; }
    const std::shared_ptr<const SpriteSource>& Source() const { return source_; }
    Rect Region() const { return region_; }
    Vector2 Pivot() const { return pivot_; }
    void SetPivot(Vector2 pivot) { pivot_ = pivot; }
    float PixelsPerUnit() const { return pixelsPerUnit_; }
    SpriteBorder Border() const { return border_; }
    void SetBorder(SpriteBorder border) { border_ = border; }
    // Size in world units.
    Vector2 Size() const {
        return {region_.width / pixelsPerUnit_, region_.height / pixelsPerUnit_};
    }
    // The sprite's rectangle around its pivot, in world units.
    Rect LocalBounds() const {
        const Vector2 s = Size();
        return {-pivot_.x * s.x, -pivot_.y * s.y, s.x, s.y};
    }
    bool operator==(const Sprite& o) const {
        return source_ == o.source_ && region_ == o.region_ && pivot_ == o.pivot_ &&
               pixelsPerUnit_ == o.pixelsPerUnit_;
    }

private:
    std::shared_ptr<const SpriteSource> source_;
    Rect region_;
    Vector2 pivot_{0.5f, 0.5f};
    float pixelsPerUnit_ = 100.0f;
    SpriteBorder border_;
    std::string name_;
};

}  // namespace Engine
