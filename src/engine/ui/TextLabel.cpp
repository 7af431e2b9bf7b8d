#include "engine/ui/TextLabel.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/FontLibrary.h"

namespace Engine {

void TextLabel::DrawUi(DrawContext& ctx, const Affine2& m, Rect local, float canvasScale,
                       float alpha) {
    if (text_.empty()) return;
    const Material& mat = GetMaterial();
    Key key;
    key.text = text_;
    key.family = family_;
    key.bold = bold_;
    key.pixelSize = std::max(1, static_cast<int>(std::nearbyint(fontSize_ * canvasScale)));
    key.wrapWidth =
        wrap_ ? std::max(1, static_cast<int>(std::floor(local.width * canvasScale))) : 0;
    key.align = static_cast<int>(alignment_) % 3;
    key.lineSpacing = lineSpacing_;
    key.color = GetColor();
    key.glowColor = mat.GetColor(kGlowColor, Color::Clear());
    key.glowPower = mat.GetFloat(kGlowPower, 0.0f);
    key.outlineColor = mat.GetColor(kOutlineColor, Color::Black());
    key.outlineWidth = mat.GetFloat(kOutlineWidth, 0.0f);

    Runtime& runtime = GetGameObject().GetRuntime();
    if (!hasRaster_ || !(key == lastKey_)) {
        _TTF_Font* font = runtime.GetSubsystem<FontLibrary>().Get(family_, bold_, key.pixelSize);
        fontMissing_ = font == nullptr;
        lastRaster_ = {};
        if (font) {
            TextStyle style;
            style.color = key.color;
            style.align = static_cast<TextAlignX>(key.align);
            style.lineSpacing = lineSpacing_;
            style.glowColor = key.glowColor;
            style.glowPower = key.glowPower;
            style.outlineColor = key.outlineColor;
            style.outlineWidth = key.outlineWidth;
            style.pixelSize = key.pixelSize;
            lastRaster_ = RenderTextBlock(font, WrapText(font, text_, key.wrapWidth), style);
        }
        lastKey_ = key;
        hasRaster_ = true;
        if (lastRaster_.bitmap) {
            const float pad = static_cast<float>(lastRaster_.padding);
            renderedSize_ = {(lastRaster_.bitmap->width - 2 * pad) / canvasScale,
                             (lastRaster_.bitmap->height - 2 * pad) / canvasScale};
        } else {
            renderedSize_ = {};
        }
    }

    Color c = Tint();
    c.a *= alpha;
    if (fontMissing_) {
        const float side = std::min(local.height, fontSize_);
        ctx.DrawSprite(runtime.GetSubsystem<SpriteLibrary>().Placeholder(),
                       {local.x, local.y + (local.height - side) * 0.5f, side, side}, m, c);
        return;
    }
    if (!lastRaster_.bitmap) return;
    const float w = lastRaster_.bitmap->width / canvasScale;
    const float h = lastRaster_.bitmap->height / canvasScale;
    const float pad = lastRaster_.padding / canvasScale;
    const int col = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    const float fx = col * 0.5f, fy = row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
    const float textW = w - 2 * pad, textH = h - 2 * pad;
    float x = local.x + (local.width - textW) * fx - pad;
    float y = local.y + (local.height - textH) * fy - pad;
    // Whole screen pixels keep unrotated text crisp.
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && std::fabs(m.a - canvasScale) < 1e-4f &&
        std::fabs(m.d - canvasScale) < 1e-4f) {
        const Vector2 s = m.Apply({x, y});
        x += (std::nearbyint(s.x) - s.x) / canvasScale;
        y += (std::nearbyint(s.y) - s.y) / canvasScale;
    }
    ctx.DrawBitmap(lastRaster_.bitmap, {0, 0, 1, 1}, {x, y, w, h}, m, c);
}

}  // namespace Engine
