/*
 * Draws a block of text from a cached bitmap, with an optional glow beneath it. DrawUi gathers
 * what the raster depends on into a key and sets the text again only when the key changes or the
 * pixels are gone from both memory and the texture cache. Glows are kept apart by radius and share
 * the main raster's lines, so a new raster discards them. On the software renderer the CPU pixels
 * are released after drawing, which is why a raster can be lost and need setting again.
 */
#include "engine/ui/TextLabel.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/DrawContext.h"
#include "engine/render/RasterWorkers.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureCache.h"
#include "engine/ui/FontLibrary.h"

namespace Engine {

void TextLabel::DrawUi(DrawContext& ctx, const Affine2& m, Rect local, float canvasScale,
                       float alpha) {
    if (text_.empty()) return;
    const Material& mat = GetMaterial();
    // Sizes in the key are in screen pixels, so a change of canvas scale sets the text anew. Tint
    // and alpha stay out of it: they are applied when drawing, and a fade costs no new raster.
    Key key;
    key.text = text_;
    key.family = family_;
    key.bold = bold_;
    key.pixelSize = std::max(1, static_cast<int>(std::nearbyint(fontSize_ * canvasScale)));
    // Rounded down so that lines do not outgrow the box. The minimum of 1 keeps a very narrow box
    // apart from 0, which stands for no wrapping.
    key.wrapWidth =
        wrap_ ? std::max(1, static_cast<int>(std::floor(local.width * canvasScale))) : 0;
    // The alignments run row by row from the top, each row left, centre, right: the remainder is
    // the column, and the quotient, used further down, the row.
    key.align = static_cast<int>(alignment_) % 3;
    key.lineSpacing = lineSpacing_;
    key.color = GetColor();
    key.outlineColor = mat.GetColor(kOutlineColor, Color::Black());
    key.outlineWidth = mat.GetFloat(kOutlineWidth, 0.0f);

    Runtime& runtime = GetGameObject().GetRuntime();
    TextureCache& textures = ctx.Textures();
    if (!hasRaster_ || !(key == lastKey_) || Lost(textures, lastRaster_.bitmap)) {
        _TTF_Font* font = runtime.GetSubsystem<FontLibrary>().Get(family_, bold_, key.pixelSize);
        fontMissing_ = font == nullptr;
        // Glows are looked up by radius alone, so they must go whenever anything else in the key
        // changes.
        lastRaster_ = {};
        glows_.clear();
        lines_.clear();
        if (font) {
            TextStyle style;
            style.color = key.color;
            style.align = static_cast<TextAlignX>(key.align);
            style.lineSpacing = lineSpacing_;
            style.outlineColor = key.outlineColor;
            style.outlineWidth = key.outlineWidth;
            style.pixelSize = key.pixelSize;
            // Wrapped and set on the raster thread, as vector art is: the frame waits, its own
            // CPU free. Nothing here needs the lines before the raster does.
            runtime.GetSubsystem<SpriteLibrary>().Workers().RunAll({[&] {
                lines_ = WrapText(font, text_, key.wrapWidth);
                lastRaster_ = RenderTextBlock(font, lines_, style);
            }});
        }
        // Recorded even when the font is missing or the bitmap is empty, so a failure is not tried
        // again each frame while the key stays the same.
        lastKey_ = key;
        hasRaster_ = true;
        if (lastRaster_.bitmap) {
            // Padding is taken off both sides before converting to canvas units: a bitmap 220 wide
            // with padding 10 at scale 2 measures 100.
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
        // A missing font shows a square placeholder at the left edge, centred vertically and no
        // taller than the box.
        const float side = std::min(local.height, fontSize_);
        ctx.DrawSprite(runtime.GetSubsystem<SpriteLibrary>().Placeholder(),
                       {local.x, local.y + (local.height - side) * 0.5f, side, side}, m, c);
        return;
    }
    if (!lastRaster_.bitmap) return;
    const TextRaster* glow =
        GlowRaster(runtime, textures, key, mat.GetColor(kGlowColor, Color::Clear()),
                   mat.GetFloat(kGlowPower, 0.0f));
    const float w = lastRaster_.bitmap->width / canvasScale;
    const float h = lastRaster_.bitmap->height / canvasScale;
    const float pad = lastRaster_.padding / canvasScale;
    const int col = static_cast<int>(alignment_) % 3, row = static_cast<int>(alignment_) / 3;
    // Shares of the free space to the left of and below the text; y grows upwards, so the top row
    // takes all of it below.
    const float fx = col * 0.5f, fy = row == 0 ? 1.0f : row == 1 ? 0.5f : 0.0f;
    const float textW = w - 2 * pad, textH = h - 2 * pad;
    // The text's own corner; each layer reaches out from it by its padding.
    float x = local.x + (local.width - textW) * fx;
    float y = local.y + (local.height - textH) * fy;
    // Whole screen pixels keep unrotated text crisp.
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f && std::fabs(m.a - canvasScale) < 1e-4f &&
        std::fabs(m.d - canvasScale) < 1e-4f) {
        // Snaps the padded bitmap's corner, since that is what gets drawn. A corner at 100.3
        // pixels with scale 2 shifts by -0.15 units. Moving x and y carries the glow along with
        // the text.
        const Vector2 s = m.Apply({x - pad, y - pad});
        x += (std::nearbyint(s.x) - s.x) / canvasScale;
        y += (std::nearbyint(s.y) - s.y) / canvasScale;
    }
    // Drawn first so that it lies under the text. The glow colour is multiplied in here, so
    // changing it needs no new glow raster.
    if (glow) {
        const Color g = mat.GetColor(kGlowColor, Color::Clear());
        const float gw = glow->bitmap->width / canvasScale;
        const float gh = glow->bitmap->height / canvasScale;
        const float gpad = glow->padding / canvasScale;
        ctx.DrawBitmap(glow->bitmap, {0, 0, 1, 1}, {x - gpad, y - gpad, gw, gh}, m,
                       {c.r * g.r, c.g * g.g, c.b * g.b, c.a * g.a});
    }
    ctx.DrawBitmap(lastRaster_.bitmap, {0, 0, 1, 1}, {x - pad, y - pad, w, h}, m, c);
    // On the software renderer a texture is CPU memory too: one copy of each raster is enough.
    if (textures.Software()) {
        // Must follow the draws above, which still use these bitmaps.
        KeepInTextureOnly(textures, lastRaster_.bitmap);
        if (glow) KeepInTextureOnly(textures, glow->bitmap);
    }
}

// Counts only pixels still held in the bitmaps; a raster kept only as a texture adds nothing.
std::size_t TextLabel::CpuPixelBytes() const {
    std::size_t bytes = lastRaster_.bitmap ? lastRaster_.bitmap->pixels.size() : 0;
    for (const auto& [radius, glow] : glows_)
        bytes += glow.bitmap ? glow.bitmap->pixels.size() : 0;
    return bytes;
}

bool TextLabel::Lost(TextureCache& textures, const std::shared_ptr<Bitmap>& raster) {
    // A null raster does not count as lost, so text that produced no bitmap is not set again for
    // that reason.
    return raster && !TextureCache::HasPixels(*raster) && !textures.Get(raster);
}

void TextLabel::KeepInTextureOnly(TextureCache& textures, const std::shared_ptr<Bitmap>& raster) {
    // Pixels are dropped only once a texture holds them; otherwise the image would be gone from
    // both places.
    if (!raster || !TextureCache::HasPixels(*raster) || !textures.Get(raster)) return;
    raster->pixels.clear();
    // Clearing alone keeps the vector's capacity, so the memory is asked back as well.
    raster->pixels.shrink_to_fit();
}

// Returns null when there is no glow to draw. The result points into glows_, so it must be used
// before the glows are next changed. DrawUi has to have filled lines_ first, as the glow is set
// from the same line breaks.
const TextRaster* TextLabel::GlowRaster(Runtime& runtime, TextureCache& textures, const Key& key,
                                        Color glowColor, float glowPower) {
    TextStyle style;
    style.glowPower = glowPower;
    style.pixelSize = key.pixelSize;
    const int radius = GlowRadius(style);
    if (radius <= 0 || !(glowColor.a > 0.0f)) return nullptr;
    auto it = glows_.find(radius);
    // Its texture went with its pixels: set it again.
    if (it != glows_.end() && Lost(textures, it->second.bitmap)) {
        glows_.erase(it);
        it = glows_.end();
    }
    if (it == glows_.end()) {
        // A pulsing glow visits a handful of radii; anything past that starts over.
        if (glows_.size() >= kGlowRadiiKept) glows_.clear();
        _TTF_Font* font = runtime.GetSubsystem<FontLibrary>().Get(family_, bold_, key.pixelSize);
        if (!font) return nullptr;
        style.align = static_cast<TextAlignX>(key.align);
        style.lineSpacing = key.lineSpacing;
        style.outlineColor = key.outlineColor;
        style.outlineWidth = key.outlineWidth;
        TextRaster glow;
        runtime.GetSubsystem<SpriteLibrary>().Workers().RunAll(
            {[&] { glow = RenderGlowBlock(font, lines_, style); }});
        it = glows_.emplace(radius, std::move(glow)).first;
        ++glowRasters_;
    }
    // A glow that came out without a bitmap stays in the cache, so it is reported as null without
    // being rendered again.
    return it->second.bitmap ? &it->second : nullptr;
}

}  // namespace Engine
