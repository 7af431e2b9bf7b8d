/*
 * Turns sprites, bitmaps, rectangles and radial shapes, given in local units with y up, into SDL
 * draws on a frame whose y runs down. Sprites get a texture from Prepare, bitmaps straight from
 * the cache, and both then meet in Quad, which chooses between a baked copy, the cache's own
 * blitter and SDL. Radial fills go out as triangles and plain fills as rectangles or strips. Clips
 * nest: a push narrows what is drawn until its matching pop. Draws add to shared counters as they
 * go, which Stats completes with the raster and bake totals.
 */
#include "engine/render/DrawContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/render/TextureCache.h"

namespace Engine {
namespace {
// Rounds before clamping, so tints outside 0 to 1 saturate instead of wrapping: 1.2 gives 306,
// then 255, and -0.1 gives 0.
Uint8 Byte(float v) {
    return static_cast<Uint8>(std::clamp(std::nearbyint(v * 255.0f), 0.0f, 255.0f));
}
}  // namespace

// The frame number goes with raster and bake requests, and Stats asks for what was baked under it,
// so a context stands for a single frame.
DrawContext::DrawContext(SDL_Renderer* renderer, TextureCache& textures, int width, int height,
                         std::uint64_t frame)
    : renderer_(renderer), textures_(textures), width_(width), height_(height), frame_(frame) {}

// Works on a copy: the two totals kept elsewhere are filled in at the moment of asking, and the
// running counters stay untouched.
DrawStats DrawContext::Stats() const {
    DrawStats s = stats_;
    s.rasterisedPixels = static_cast<std::int64_t>(rasterBudget_.Spent());
    s.bakedPixels = static_cast<std::int64_t>(textures_.BakedIn(frame_));
    return s;
}

// Finds a raster of the sprite near the wanted density and its texture. The result may have no
// texture, which Quad takes as nothing to draw; callers that use the texture themselves must test
// it.
DrawContext::Prepared DrawContext::Prepare(const Sprite& sprite, Vector2 screenPixelsPerBasePixel) {
    Prepared p;
    if (!sprite.Valid()) return p;
    const SpriteSource& source = *sprite.Source();
    SpriteSource::Raster r = source.RasterFor(screenPixelsPerBasePixel, frame_, &rasterBudget_);
    p.texture = textures_.Get(r.bitmap);
    // Its texture went with its pixels: rasterise again (or take another raster kept, until
    // none is left and the sprite cannot wait).
    for (std::size_t tries = 0; !p.texture && r.bitmap && !TextureCache::HasPixels(*r.bitmap) &&
                                tries <= SpriteSource::kMaxRastersKept;
         ++tries) {
        // The raster without pixels has to be dropped first, or the next request could hand back
        // the same one. The loop's count bounds this even if every raster kept has lost its
        // pixels.
        source.ForgetRaster(r.bitmap.get());
        r = source.RasterFor(screenPixelsPerBasePixel, frame_, &rasterBudget_);
        p.texture = textures_.Get(r.bitmap);
    }
    // On the software renderer the texture is CPU memory too: one copy is enough.
    if (p.texture && textures_.Software() && source.IsVector()) source.DropPixels(r.bitmap.get());
    p.bitmap = r.bitmap;
    // Raster pixels per base pixel: callers multiply the sprite's region by it. With k at 2, a
    // region at x 10 and 20 wide is read from x 20, 40 wide.
    p.k = r.scale;
    if (r.bitmap) {
        // Read after the pixels may have been dropped, so a bitmap's size has to outlive them.
        // DrawRadial divides by these.
        p.texW = static_cast<float>(r.bitmap->width);
        p.texH = static_cast<float>(r.bitmap->height);
    }
    return p;
}

// Draws one textured rectangle; src is in raster pixels with y down, local in units with y up. The
// map is split into scale, mirror and angle because SDL's copy calls take those and not a matrix.
void DrawContext::Quad(const Prepared& p, Rect src, Rect local, const Affine2& m, Color color,
                       bool flipX, bool flipY) {
    // Also drops the flat pieces DrawSliced makes when the borders use up the whole rectangle.
    if (!p.texture || local.width <= 0.0f || local.height <= 0.0f || color.a <= 0.0f) return;
    // A picture with nothing in it (a hit area) costs a full blit for no change.
    if (textures_.IsClear(p.texture)) return;
    const float sx = m.ScaleX(), sy = m.ScaleY();
    const float w = local.width * sx, h = local.height * sy;
    // Must come before the snapping below, which widens everything to at least one pixel and would
    // make a vanishing quad visible.
    if (w < 0.01f || h < 0.01f) return;
    // A mirrored map flips the picture about the rotated y axis.
    if (m.Determinant() < 0.0f) flipY = !flipY;
    float angle = m.RotationDegrees();
    // A half turn is both flips: keeps mirrored sprites on the fast, pixel-snapped path.
    if (std::fabs(std::fabs(angle) - 180.0f) < 0.01f) {
        angle = 0.0f;
        flipX = !flipX;
        flipY = !flipY;
    }
    // The centre is the one point that rotation and flips leave in place, so the box is built
    // around it and y turned over: on a frame 720 high, a centre at y 100 with h 40 starts at row
    // 600.
    const Vector2 c = m.Apply(local.Center());
    const SDL_FRect dst{c.x - w * 0.5f, (static_cast<float>(height_) - c.y) - h * 0.5f, w, h};
    // At least one source pixel each way: a part 0.4 pixels wide would round to an empty
    // rectangle.
    const SDL_Rect s{static_cast<int>(std::floor(src.x)), static_cast<int>(std::floor(src.y)),
                     std::max(1, static_cast<int>(std::nearbyint(src.width))),
                     std::max(1, static_cast<int>(std::nearbyint(src.height)))};
    // Tint, alpha and blend mode stay on the texture between draws, and cached textures are
    // shared, so they are set again for each quad.
    SDL_SetTextureColorMod(p.texture, Byte(color.r), Byte(color.g), Byte(color.b));
    const Uint8 alpha = Byte(color.a);
    SDL_SetTextureAlphaMod(p.texture, alpha);
    // Opaque pixels at full alpha need no blending: a plain copy is several times faster.
    SDL_SetTextureBlendMode(p.texture, alpha == 255 && textures_.IsOpaque(p.texture)
                                           ? SDL_BLENDMODE_NONE
                                           : SDL_BLENDMODE_BLEND);
    const int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
    const bool blended = !(alpha == 255 && textures_.IsOpaque(p.texture));
    const bool tinted =
        alpha != 255 || Byte(color.r) != 255 || Byte(color.g) != 255 || Byte(color.b) != 255;
    // Pixels count as either scaled or copied, and on top of that as blended or tinted where it
    // applies. An unscaled quad of 100 visible pixels at half alpha adds 100 to copied, blended
    // and tinted alike.
    const auto count = [&](std::int64_t pixels, bool scaled) {
        (scaled ? stats_.scaledPixels : stats_.copiedPixels) += pixels;
        if (blended) stats_.blendedPixels += pixels;
        if (tinted) stats_.tintedPixels += pixels;
    };
    if (std::fabs(angle) < 0.01f) {
        // Edges on whole pixels, so pieces of sliced and tiled drawing meet without seams.
        const int x0 = static_cast<int>(std::nearbyint(dst.x));
        const int y0 = static_cast<int>(std::nearbyint(dst.y));
        // The far edge is rounded, not the width. A piece from 10.3 to 20.6 covers 10 to 21 and
        // its neighbour starts at 21; rounding the width of 10.3 to 10 would end it at 20 and
        // leave a gap.
        const int x1 = std::max(x0 + 1, static_cast<int>(std::nearbyint(dst.x + dst.w)));
        const int y1 = std::max(y0 + 1, static_cast<int>(std::nearbyint(dst.y + dst.h)));
        SDL_Rect snapped{x0, y0, x1 - x0, y1 - y0};
        // A pixel off from the raster's own size is rounding: copy pixel for pixel instead
        // of resampling the whole picture.
        // Pieces of sliced and tiled drawing keep their edges, or neighbours would overlap.
        if (!drawingPieces_ && std::abs(snapped.w - s.w) <= 1) snapped.w = s.w;
        // With a source 64 high, a snapped height of 63 or 65 becomes 64, which is why scaled is
        // worked out only afterwards.
        if (!drawingPieces_ && std::abs(snapped.h - s.h) <= 1) snapped.h = s.h;
        const bool scaled = snapped.w != s.w || snapped.h != s.h;
        const std::int64_t visible =
            VisiblePixels(static_cast<float>(snapped.x), static_cast<float>(snapped.y),
                          static_cast<float>(snapped.w), static_cast<float>(snapped.h));
        // Resampling and modulation are the software renderer's slow paths: a quad drawn the
        // same way frame after frame is baked once at its exact size and tint.
        // (A GPU does both for free, so there the quad is drawn as it is.)
        if ((scaled || tinted) && p.bitmap && visible > 0 && textures_.Software()) {
            const std::array<std::uint8_t, 4> mod{Byte(color.r), Byte(color.g), Byte(color.b),
                                                  alpha};
            // Source part, size, tint and flips are all in the request, so a baked picture is
            // drawn whole, unflipped and untinted. Without one the quad goes on to the ordinary
            // path.
            if (SDL_Texture* baked = textures_.Steady(p.bitmap, {s.x, s.y, s.w, s.h}, snapped.w,
                                                      snapped.h, mod, flip, frame_)) {
                // Asked of the baked picture and not of the source, since the tint's alpha is now
                // part of its pixels.
                const bool opaque = textures_.IsOpaque(baked);
                // Counted as copied even when the quad was scaled or tinted: that work is in the
                // baked picture, and this draw is pixel for pixel.
                stats_.copiedPixels += visible;
                if (!opaque) stats_.blendedPixels += visible;
                ++stats_.drawCalls;
                const BlitJob job{{0, 0, snapped.w, snapped.h},
                                  {snapped.x, snapped.y, snapped.w, snapped.h},
                                  ClipPixels()};
                if (!opaque && textures_.DrawStraight(baked, job)) return;
                SDL_SetTextureBlendMode(baked, opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
                SDL_RenderCopy(renderer_, baked, nullptr, &snapped);
                return;
            }
        }
        count(visible, scaled);
        ++stats_.drawCalls;
        // SDL's software copies that scale, tint or mirror make a temporary picture the size
        // of the destination and blend it in a second pass: drawn here in one. Blended
        // copies too, which skip runs of clear and opaque pixels; plain copies stay with SDL.
        if ((scaled || tinted || flip != 0 || blended) && visible > 0 && textures_.Software()) {
            // The job carries tint, flips and clip itself, rather than relying on the state set on
            // the texture and renderer.
            const BlitJob job{{s.x, s.y, s.w, s.h},
                              {snapped.x, snapped.y, snapped.w, snapped.h},
                              ClipPixels(),
                              {Byte(color.r), Byte(color.g), Byte(color.b), alpha},
                              true,
                              blended,
                              true,
                              flipX,
                              flipY};
            // When the blitter declines, SDL draws the same quad below with the tint and blend
            // mode already set on the texture.
            if (textures_.DrawStraight(p.texture, job)) return;
        }
        if (flip == 0) {
            SDL_RenderCopy(renderer_, p.texture, &s, &snapped);
        } else {
            SDL_RenderCopyEx(renderer_, p.texture, &s, &snapped, 0.0, nullptr,
                             static_cast<SDL_RendererFlip>(flip));
        }
        return;
    } else {
        // The bounding box of the turned quad is what the software renderer walks.
        const float r = std::fabs(angle) * Mathf::Deg2Rad;
        // A quad of 100 by 20 turned by 90 degrees gives a box 20 wide and 100 high.
        const float bw = std::fabs(w * std::cos(r)) + std::fabs(h * std::sin(r));
        const float bh = std::fabs(w * std::sin(r)) + std::fabs(h * std::cos(r));
        count(
            VisiblePixels(c.x - bw * 0.5f, (static_cast<float>(height_) - c.y) - bh * 0.5f, bw, bh),
            true);
        // The angle is negated because the map turns counterclockwise with y up, while SDL turns
        // clockwise on the screen. The unsnapped rectangle is used, as turned edges don't follow
        // pixel lines anyway.
        SDL_RenderCopyExF(renderer_, p.texture, &s, &dst, -angle, nullptr,
                          static_cast<SDL_RendererFlip>(flip));
    }
    // Reached by turned quads only; upright ones have counted their call and returned.
    ++stats_.drawCalls;
}

void DrawContext::DrawSprite(const Sprite& sprite, Rect local, const Affine2& m, Color color,
                             bool flipX, bool flipY) {
    if (!sprite.Valid()) return;
    const Rect region = sprite.Region();
    // Asks for the density at which the region lands on the screen: a region 64 wide drawn 100
    // units wide at scale 1.28 covers 128 pixels, so 2 per base pixel.
    const Prepared p = Prepare(sprite, {local.width * m.ScaleX() / region.width,
                                        local.height * m.ScaleY() / region.height});
    const Vector2 k = p.k;
    Quad(p, {region.x * k.x, region.y * k.y, region.width * k.x, region.height * k.y}, local, m,
         color, flipX, flipY);
}

void DrawContext::DrawSpritePart(const Sprite& sprite, Rect uv, Rect local, const Affine2& m,
                                 Color color) {
    if (!sprite.Valid() || uv.width <= 0.0f || uv.height <= 0.0f) return;
    const Rect region = sprite.Region();
    // The part alone fills the rectangle, so the density is worked out from the part's size: half
    // the sprite's width over the same space needs twice the density.
    const Prepared p = Prepare(sprite, {local.width * m.ScaleX() / (uv.width * region.width),
                                        local.height * m.ScaleY() / (uv.height * region.height)});
    const Vector2 k = p.k;
    // uv counts from the bottom and rasters from the top. For a region 40 high, uv from 0 to 0.25
    // starts 30 rows below the region's top and takes the last 10.
    const Rect src{(region.x + uv.x * region.width) * k.x,
                   (region.y + (1.0f - uv.YMax()) * region.height) * k.y,
                   uv.width * region.width * k.x, uv.height * region.height * k.y};
    Quad(p, src, local, m, color, false, false);
}

// Draws a three by three grid in which the corners keep their size and the edges and centre
// stretch to fill the rest.
void DrawContext::DrawSliced(const Sprite& sprite, Rect local, const Affine2& m, Color color,
                             float unitsPerPixel) {
    if (!sprite.Valid()) return;
    const SpriteBorder b = sprite.Border();
    if (b.IsZero()) {
        DrawSpritePart(sprite, {0, 0, 1, 1}, local, m, color);
        return;
    }
    const Rect region = sprite.Region();
    const float borderScale = unitsPerPixel * std::max(m.ScaleX(), m.ScaleY());
    // One raster serves all nine pieces, at the density of the borders and not of the stretched
    // whole, so a large panel doesn't ask for a large raster.
    const Prepared p = Prepare(sprite, {borderScale, borderScale});
    const Vector2 k = p.k;
    // Borders shrink together when the rectangle is smaller than both of them.
    float shrink = 1.0f;
    // One factor for both axes keeps the corners in shape. Borders of 30 and 30 units in a width
    // of 40 give 40/60, so each takes 20 and the middle column has no width.
    const float bw = (b.left + b.right) * unitsPerPixel, bh = (b.bottom + b.top) * unitsPerPixel;
    if (bw > local.width && bw > 0) shrink = std::min(shrink, local.width / bw);
    if (bh > local.height && bh > 0) shrink = std::min(shrink, local.height / bh);
    const float u = unitsPerPixel * shrink;
    const float lx[4] = {local.x, local.x + b.left * u, local.XMax() - b.right * u, local.XMax()};
    const float ly[4] = {local.y, local.y + b.bottom * u, local.YMax() - b.top * u, local.YMax()};
    // Source columns left to right, rows bottom to top (converted to y down below).
    const float sxs[4] = {region.x, region.x + b.left, region.XMax() - b.right, region.XMax()};
    // Runs from the bottom row up, so its values fall; a piece's top in the source is therefore
    // the entry after its own.
    const float sys[4] = {region.YMax(), region.YMax() - b.bottom, region.y + b.top, region.y};
    // Must be cleared again after the loop, or later sprites would lose the pixel for pixel
    // snapping in Quad. Nothing between may return early.
    drawingPieces_ = true;
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const Rect piece = Rect::MinMax({lx[col], ly[row]}, {lx[col + 1], ly[row + 1]});
            const Rect src{sxs[col] * k.x, sys[row + 1] * k.y, (sxs[col + 1] - sxs[col]) * k.x,
                           (sys[row] - sys[row + 1]) * k.y};
            // Happens when the borders meet in the source. Quad would widen the empty part to one
            // pixel and smear it over the piece.
            if (src.width <= 0.0f || src.height <= 0.0f) continue;
            Quad(p, src, piece, m, color, false, false);
        }
    }
    drawingPieces_ = false;
}

void DrawContext::DrawTiled(const Sprite& sprite, Rect local, const Affine2& m, Color color,
                            float unitsPerPixel) {
    if (!sprite.Valid()) return;
    const Rect region = sprite.Region();
    const float tw = region.width * unitsPerPixel, th = region.height * unitsPerPixel;
    // A tile without size would never move the loops below forward, and the count before them
    // divides by it.
    if (tw <= 0.0f || th <= 0.0f) return;
    // A pathological size would mean millions of quads: draw it stretched instead.
    if (local.width / tw * (local.height / th) > 4096.0f) {
        DrawSpritePart(sprite, {0, 0, 1, 1}, local, m, color);
        return;
    }
    drawingPieces_ = true;
    // Tiles start at the bottom left and are cut at the far edges: a width of 120 with tiles of 50
    // gives 50, 50 and 20. The small slack keeps rounding in the running sum from adding a sliver.
    for (float y = local.y; y < local.YMax() - 1e-4f; y += th) {
        const float h = std::min(th, local.YMax() - y);
        for (float x = local.x; x < local.XMax() - 1e-4f; x += tw) {
            const float w = std::min(tw, local.XMax() - x);
            // A cut tile shrinks its uv and its rectangle alike, so it asks for the same density
            // as a whole one and the tiles can share a raster.
            DrawSpritePart(sprite, {0, 0, w / tw, h / th}, {x, y, w, h}, m, color);
        }
    }
    drawingPieces_ = false;
}

// Draws the filled part of a rectangle as a triangle fan. Without a sprite it is a plain coloured
// shape, which FillRect uses for turned rectangles.
void DrawContext::DrawRadial(const Sprite* sprite, Rect local, const Affine2& m, Color color,
                             FillOrigin origin, bool clockwise, float amount) {
    const std::vector<Vector2> fan = ComputeRadialFill(local, origin, clockwise, amount);
    if (fan.size() < 3) return;
    Prepared p;
    Rect regionUv{0, 0, 1, 1};
    if (sprite && sprite->Valid()) {
        const Rect region = sprite->Region();
        p = Prepare(*sprite, {local.width * m.ScaleX() / region.width,
                              local.height * m.ScaleY() / region.height});
        // Leaving is needed here: a null texture further down means a solid fill and would paint a
        // coloured block in place of the picture.
        if (!p.texture || textures_.IsClear(p.texture)) return;
        const Vector2 k = p.k;
        // The region as a fraction of the raster: x 32 and width 32 at k 2 in a raster 128 wide
        // become 0.5 and 0.5.
        regionUv = {region.x * k.x / p.texW, region.y * k.y / p.texH, region.width * k.x / p.texW,
                    region.height * k.y / p.texH};
    }
    const SDL_Color col{Byte(color.r), Byte(color.g), Byte(color.b), Byte(color.a)};
    std::vector<SDL_Vertex> verts;
    verts.reserve(fan.size());
    for (const Vector2& q : fan) {
        const Vector2 s = m.Apply(q);
        // Where the point lies in the rectangle, from 0 to 1; v is turned over below because
        // texture rows run down.
        const float u = (q.x - local.x) / local.width, v = (q.y - local.y) / local.height;
        verts.push_back(
            {{s.x, static_cast<float>(height_) - s.y},
             col,
             {regionUv.x + u * regionUv.width, regionUv.y + (1.0f - v) * regionUv.height}});
    }
    std::vector<int> indices;
    for (std::size_t i = 1; i + 1 < fan.size(); ++i) {
        // The triangles share the fan's first point: five points give 0 1 2, 0 2 3 and 0 3 4.
        indices.insert(indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
    }
    if (p.texture) {
        // The tint is in the vertex colours here, so the texture's own modulation goes back to
        // neutral.
        SDL_SetTextureColorMod(p.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(p.texture, 255);
        SDL_SetTextureBlendMode(p.texture, col.a == 255 && textures_.IsOpaque(p.texture)
                                               ? SDL_BLENDMODE_NONE
                                               : SDL_BLENDMODE_BLEND);
    }
    // Used by SDL when there is no texture; a textured fan takes the blend mode set on its
    // texture.
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RenderGeometry(renderer_, p.texture, verts.data(), static_cast<int>(verts.size()),
                       indices.data(), static_cast<int>(indices.size()));
    ++stats_.drawCalls;
}

void DrawContext::FillRect(Rect local, const Affine2& m, Color color) {
    if (color.a <= 0.0f) return;
    if (std::fabs(m.b) < 1e-6f && std::fabs(m.c) < 1e-6f) {
        // A mirrored map swaps the corners, so the edges are sorted before the top one becomes the
        // rectangle's y.
        const Vector2 p0 = m.Apply(local.Min()), p1 = m.Apply(local.Max());
        const float x0 = std::min(p0.x, p1.x), x1 = std::max(p0.x, p1.x);
        const float y0 = std::min(p0.y, p1.y), y1 = std::max(p0.y, p1.y);
        const SDL_FRect r{x0, static_cast<float>(height_) - y1, x1 - x0, y1 - y0};
        stats_.filledPixels += VisiblePixels(r.x, r.y, r.w, r.h);
        ++stats_.drawCalls;
        const Uint8 alpha = Byte(color.a);
        if (alpha < 255 && textures_.Software()) {
            // Whole pixels as the software renderer takes them.
            const PixelRect whole{static_cast<int>(r.x), static_cast<int>(r.y),
                                  std::max(1, static_cast<int>(r.w)),
                                  std::max(1, static_cast<int>(r.h))};
            // If no strip can be had, SDL's own fill below does the work.
            if (FillWithStrips(whole, {Byte(color.r), Byte(color.g), Byte(color.b), alpha})) return;
        }
        SDL_SetRenderDrawColor(renderer_, Byte(color.r), Byte(color.g), Byte(color.b),
                               Byte(color.a));
        SDL_SetRenderDrawBlendMode(renderer_,
                                   Byte(color.a) == 255 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
        SDL_RenderFillRectF(renderer_, &r);
        return;
    }
    DrawRadial(nullptr, local, m, color, FillOrigin::Bottom, true, 1.0f);
}

void DrawContext::DrawBitmap(const std::shared_ptr<const Bitmap>& bitmap, Rect uv, Rect local,
                             const Affine2& m, Color color) {
    if (!bitmap || bitmap->Empty()) return;
    Prepared p;
    p.texture = textures_.Get(bitmap);
    p.bitmap = bitmap;
    p.texW = static_cast<float>(bitmap->width);
    p.texH = static_cast<float>(bitmap->height);
    // Taken from uv and the bitmap's own size, so the scale in Prepared isn't needed: Quad doesn't
    // read it.
    const Rect src{uv.x * p.texW, (1.0f - uv.YMax()) * p.texH, uv.width * p.texW,
                   uv.height * p.texH};
    Quad(p, src, local, m, color, false, false);
}

// Fills by copying a strip of plain colour down the rectangle. False means nothing was drawn and
// the caller must fill it another way.
bool DrawContext::FillWithStrips(PixelRect r, std::array<std::uint8_t, 4> rgba) {
    // Only what is on the frame: a full-screen dim needs no more than the frame's width.
    const int x0 = std::max(r.x, 0), y0 = std::max(r.y, 0);
    const int x1 = std::min(r.x + r.width, width_), y1 = std::min(r.y + r.height, height_);
    // Entirely off the frame counts as done, which spares the caller a pointless fill.
    if (x1 <= x0 || y1 <= y0) return true;
    SDL_Texture* strip = textures_.Strip({rgba[0], rgba[1], rgba[2]}, width_);
    if (!strip) return false;
    SDL_SetTextureColorMod(strip, 255, 255, 255);
    // The strip is asked for by colour alone and alpha is put on here, so a fade can go on using
    // the same strip.
    SDL_SetTextureAlphaMod(strip, rgba[3]);
    SDL_SetTextureBlendMode(strip, SDL_BLENDMODE_BLEND);
    for (int y = y0; y < y1; y += TextureCache::kStripHeight) {
        const int h = std::min(TextureCache::kStripHeight, y1 - y);
        const SDL_Rect src{0, 0, x1 - x0, h}, dst{x0, y, x1 - x0, h};
        SDL_RenderCopy(renderer_, strip, &src, &dst);
    }
    return true;
}

// Takes a rectangle with y down and returns its area inside the frame and the current clip. On a
// frame 720 high, a clip from y 100 to 300 covers rows 420 to 620. Quad also uses a result of 0 to
// pass over baking and the blitter.
std::int64_t DrawContext::VisiblePixels(float x, float y, float w, float h) const {
    float x0 = std::max(x, 0.0f), y0 = std::max(y, 0.0f);
    float x1 = std::min(x + w, static_cast<float>(width_));
    float y1 = std::min(y + h, static_cast<float>(height_));
    if (!clips_.empty()) {
        const Rect& c = clips_.back();  // y up
        x0 = std::max(x0, c.x);
        x1 = std::min(x1, c.XMax());
        y0 = std::max(y0, static_cast<float>(height_) - c.YMax());
        y1 = std::min(y1, static_cast<float>(height_) - c.y);
    }
    if (x1 <= x0 || y1 <= y0) return 0;
    return static_cast<std::int64_t>(std::nearbyint((x1 - x0) * (y1 - y0)));
}

void DrawContext::PushClip(Rect screen) {
    if (!clips_.empty()) {
        const Rect& c = clips_.back();
        const float x0 = std::max(c.x, screen.x), y0 = std::max(c.y, screen.y);
        const float x1 = std::min(c.XMax(), screen.XMax()), y1 = std::min(c.YMax(), screen.YMax());
        // The stack's top is thus already the overlap of all clips below it, and readers need look
        // no further. Clips that don't meet give a size of zero, not a negative one.
        screen = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clips_.push_back(screen);
    ApplyClip();
}

void DrawContext::PopClip() {
    if (!clips_.empty()) clips_.pop_back();
    // Puts back the enclosing clip, or lifts clipping when none is left.
    ApplyClip();
}

// Rounds outward, so pixels partly inside the clip are kept: 10.4 to 20.2 becomes 10 to 21. The
// top edge in y up becomes the first row in y down.
PixelRect DrawContext::ClipPixels() const {
    if (clips_.empty()) return {0, 0, width_, height_};
    const Rect& c = clips_.back();
    const int x0 = static_cast<int>(std::floor(c.x));
    const int y1 = static_cast<int>(std::ceil(c.YMax()));
    return {x0, height_ - y1, static_cast<int>(std::ceil(c.XMax())) - x0,
            y1 - static_cast<int>(std::floor(c.y))};
}

void DrawContext::ApplyClip() {
    if (clips_.empty()) {
        SDL_RenderSetClipRect(renderer_, nullptr);
        return;
    }
    // The same pixels that Quad puts in its blit jobs, so SDL and the blitter cut at the same
    // edges.
    const PixelRect c = ClipPixels();
    const SDL_Rect r{c.x, c.y, c.width, c.height};
    // SDL treats an empty clip as "no clip": clip to a pixel off the frame instead.
    if (r.w <= 0 || r.h <= 0) {
        const SDL_Rect none{-2, -2, 1, 1};
        SDL_RenderSetClipRect(renderer_, &none);
        return;
    }
    SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace Engine
