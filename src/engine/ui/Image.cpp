/*
 * Draws a widget's image whole, sliced, tiled or partly filled, with a flat rectangle in place of
 * a missing sprite. DrawUi takes its colour from Graphic and its rectangle from DrawnRect, then
 * picks the drawing call by type.
 */
#include "engine/ui/Image.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"

namespace Engine {

void Image::SetFillAmount(float amount) {
    // NaN is caught first because it compares false with both bounds, so a clamp might let it
    // through.
    fillAmount_ = std::isnan(amount) ? 0.0f : Mathf::Clamp01(amount);
}

Rect Image::DrawnRect(Rect local) const {
    // Sliced and tiled images fit a rectangle of any shape by design, so the aspect setting does
    // not apply to them.
    if (!preserveAspect_ || !sprite_.Valid() || type_ == Type::Sliced || type_ == Type::Tiled)
        return local;
    const Rect region = sprite_.Region();
    // An empty sprite region or a flat widget would lead to a division by zero below.
    if (region.width <= 0.0f || region.height <= 0.0f || local.height <= 0.0f) return local;
    const float spriteAspect = region.width / region.height;
    const float rectAspect = local.width / local.height;
    Rect r = local;
    // The wider shape keeps the full width and is centred vertically: a 200 by 100 sprite in a 100
    // by 100 rectangle is drawn 50 high, starting 25 up.
    if (spriteAspect > rectAspect) {
        r.height = local.width / spriteAspect;
        r.y = local.y + (local.height - r.height) * 0.5f;
    } else {
        r.width = local.height * spriteAspect;
        r.x = local.x + (local.width - r.width) * 0.5f;
    }
    return r;
}

void Image::DrawUi(DrawContext& ctx, const Affine2& m, Rect local, float /*canvasScale*/,
                   float alpha) {
    const Color c = DrawColor(alpha);
    if (c.a <= 0.0f) return;
    const Rect r = DrawnRect(local);
    // UI sprites show one canvas unit per pixel at 100 pixels per unit.
    const float unitsPerPixel =
        sprite_.Valid() ? 100.0f / (sprite_.PixelsPerUnit() * ppuMultiplier_) : 1.0f;
    switch (type_) {
        case Type::Simple:
            sprite_.Valid() ? ctx.DrawSprite(sprite_, r, m, c) : ctx.FillRect(r, m, c);
            break;
        // Borders and tiles need unitsPerPixel: a sprite of 200 pixels per unit with multiplier 1
        // gives 100 / 200 = 0.5 canvas units per pixel.
        case Type::Sliced:
            sprite_.Valid() ? ctx.DrawSliced(sprite_, r, m, c, unitsPerPixel)
                            : ctx.FillRect(r, m, c);
            break;
        case Type::Tiled:
            sprite_.Valid() ? ctx.DrawTiled(sprite_, r, m, c, unitsPerPixel)
                            : ctx.FillRect(r, m, c);
            break;
        case Type::Filled:
            // An empty fill draws nothing, with or without a sprite.
            if (fillAmount_ <= 0.0f) break;
            if (fillMethod_ == FillMethod::Radial360) {
                ctx.DrawRadial(sprite_.Valid() ? &sprite_ : nullptr, r, m, c, fillOrigin_,
                               clockwise_, fillAmount_);
            } else {
                const LinearFill f = ComputeLinearFill(r, fillMethod_, fillOrigin_, fillAmount_);
                sprite_.Valid() ? ctx.DrawSpritePart(sprite_, f.uv, f.local, m, c)
                                : ctx.FillRect(f.local, m, c);
            }
            break;
    }
}

}  // namespace Engine
