/*
 * Places a sprite in the world and hands it to the DrawContext call for its draw mode. LocalRect
 * gives the rectangle around the pivot, ObjectMatrix the object's transform, and both Bounds and
 * Draw are built from these two.
 */
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RenderBindings.h"

namespace Engine {

void SpriteRenderer::Awake() {
    EnsureRenderBindings(GetGameObject().GetRuntime());
}

Rect SpriteRenderer::LocalRect() const {
    if (!sprite_.Valid()) return {};
    if (mode_ == DrawMode::Simple) return sprite_.LocalBounds();
    const Vector2 p = sprite_.Pivot();
    // Pivot (0.5, 0.5) with size (4, 2) gives a corner at (-2, -1).
    return {-p.x * size_.x, -p.y * size_.y, size_.x, size_.y};
}

Affine2 SpriteRenderer::ObjectMatrix() const {
    const Transform& t = GetTransform();
    const Vector3 s = t.LossyScale();
    return Affine2::Trs(t.Position().XY(), t.Rotation(), {s.x, s.y});
}

Rect SpriteRenderer::Bounds() const {
    const Rect r = LocalRect();
    // Only a rectangle empty in both directions is dropped; a line of zero height still has
    // bounds.
    if (r.width <= 0.0f && r.height <= 0.0f) return {};
    const Affine2 m = ObjectMatrix();
    // All four corners are needed, since after a rotation any of them may be the outermost.
    const Vector2 corners[4] = {m.Apply(r.Min()), m.Apply({r.XMax(), r.y}), m.Apply(r.Max()),
                                m.Apply({r.x, r.YMax()})};
    Vector2 lo = corners[0], hi = corners[0];
    for (const Vector2& c : corners) {
        lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
        hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
    }
    return Rect::MinMax(lo, hi);
}

void SpriteRenderer::Draw(DrawContext& ctx, const Affine2& worldToScreen) {
    if (!sprite_.Valid()) return;
    // Flipping mirrors about the pivot, so a flipped character stays where it stands.
    const Affine2 flip = Affine2::Scale({flipX_ ? -1.0f : 1.0f, flipY_ ? -1.0f : 1.0f});
    // Applied from right to left: the flip must come first, while the pivot is still the origin.
    const Affine2 m = worldToScreen * ObjectMatrix() * flip;
    const Rect local = LocalRect();
    // Converts sprite pixels to world units, so at 100 pixels per unit a 12-pixel border is 0.12
    // units.
    const float unitsPerPixel = 1.0f / sprite_.PixelsPerUnit();
    switch (mode_) {
        case DrawMode::Simple:
            ctx.DrawSprite(sprite_, local, m, color_);
            break;
        case DrawMode::Sliced:
            ctx.DrawSliced(sprite_, local, m, color_, unitsPerPixel);
            break;
        case DrawMode::Tiled:
            ctx.DrawTiled(sprite_, local, m, color_, unitsPerPixel);
            break;
    }
}

}  // namespace Engine
