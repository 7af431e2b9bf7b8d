/*
 * Draws the chosen part of a bitmap stretched over the whole widget, or a flat rectangle when no
 * bitmap is set.
 */
#include "engine/ui/RawImage.h"

#include "engine/render/DrawContext.h"

namespace Engine {

void RawImage::DrawUi(DrawContext& ctx, const Affine2& m, Rect local, float, float alpha) {
    const Color c = DrawColor(alpha);
    if (texture_) {
        ctx.DrawBitmap(texture_, uv_, local, m, c);
    } else {
        ctx.FillRect(local, m, c);
    }
}

}  // namespace Engine
