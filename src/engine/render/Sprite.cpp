/*
 * Builds a sprite whose region lies within its source. A density that is not above zero becomes
 * 100, because Size divides by it; without a source the region is kept as given.
 */
#include "engine/render/Sprite.h"

#include <algorithm>

namespace Engine {

Sprite::Sprite(std::shared_ptr<const SpriteSource> source, Rect region, Vector2 pivot,
               float pixelsPerUnit, SpriteBorder border, std::string name)
    : source_(std::move(source)),
      region_(region),
      pivot_(pivot),
      pixelsPerUnit_(pixelsPerUnit > 0.0f ? pixelsPerUnit : 100.0f),
      border_(border),
      name_(std::move(name)) {
    if (!source_) return;
    const Vector2 base = source_->BaseSize();
    if (region_.width <= 0.0f || region_.height <= 0.0f) region_ = {0, 0, base.x, base.y};
    // A region reaching past the image would sample outside it: keep it inside.
    region_.x = std::clamp(region_.x, 0.0f, base.x);
    // The corner is clamped before the size, whose limit depends on it: in a 64-pixel source, x =
    // 50 with width 30 leaves width 14.
    region_.y = std::clamp(region_.y, 0.0f, base.y);
    region_.width = std::clamp(region_.width, 0.0f, base.x - region_.x);
    region_.height = std::clamp(region_.height, 0.0f, base.y - region_.y);
    if (name_.empty()) name_ = source_->Name();
}

}  // namespace Engine
