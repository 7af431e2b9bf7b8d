#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Color.h"
#include "engine/render/Affine2.h"
#include "engine/render/Bitmap.h"
#include "engine/render/Fill.h"
#include "engine/render/RasterBudget.h"
#include "engine/render/Resample.h"
#include "engine/render/Sprite.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace Engine {

class TextureCache;

// Where a frame's drawing went, in destination pixels (inside the frame and the clip): the
// software renderer's cost follows these, resampling and modulation most of all.
struct DrawStats {
    int drawCalls = 0;
    std::int64_t copiedPixels = 0;      // textures drawn pixel for pixel
    std::int64_t scaledPixels = 0;      // textures resampled (scaled or rotated)
    std::int64_t blendedPixels = 0;     // textured pixels blended rather than copied
    std::int64_t tintedPixels = 0;      // textured pixels under a colour or alpha modulation
    std::int64_t filledPixels = 0;      // flat rectangles
    std::int64_t rasterisedPixels = 0;  // vector art rasterised
    std::int64_t bakedPixels = 0;       // steady quads baked
};

// Draws onto the frame in screen pixels with the origin at the bottom-left. Every shape is a
// rectangle in some local space carried to the screen by an affine map, so world sprites and
// widgets share one path; vector sprites are rasterised at the density they land at.
class DrawContext {
public:
    // `frame` counts the renderer's frames, so rasters can tell a sprite at rest.
    DrawContext(SDL_Renderer* renderer, TextureCache& textures, int width, int height,
                std::uint64_t frame);

    int Width() const { return width_; }
    int Height() const { return height_; }

    void DrawSprite(const Sprite& sprite, Rect local, const Affine2& toScreen, Color color,
                    bool flipX = false, bool flipY = false);
    // Part of a sprite: `uv` is normalised within its region, y up.
    void DrawSpritePart(const Sprite& sprite, Rect uv, Rect local, const Affine2& toScreen,
                        Color color);
    // Nine pieces: corners keep their size (border pixels x `unitsPerPixel` local units).
    void DrawSliced(const Sprite& sprite, Rect local, const Affine2& toScreen, Color color,
                    float unitsPerPixel);
    // The sprite repeated at its own size (region pixels x `unitsPerPixel`), cut at the end.
    void DrawTiled(const Sprite& sprite, Rect local, const Affine2& toScreen, Color color,
                   float unitsPerPixel);
    // Null sprite: a flat colour.
    void DrawRadial(const Sprite* sprite, Rect local, const Affine2& toScreen, Color color,
                    FillOrigin origin, bool clockwise, float amount);
    void FillRect(Rect local, const Affine2& toScreen, Color color);
    void DrawBitmap(const std::shared_ptr<const Bitmap>& bitmap, Rect uv, Rect local,
                    const Affine2& toScreen, Color color);

    // Clips later drawing to a screen rectangle (intersected with the current clip).
    void PushClip(Rect screen);
    void PopClip();

    // Counters for the benchmark and tests.
    int DrawCalls() const { return stats_.drawCalls; }
    TextureCache& Textures() const { return textures_; }
    DrawStats Stats() const;

private:
    struct Prepared {
        SDL_Texture* texture = nullptr;
        std::shared_ptr<const Bitmap> bitmap;  // the texture's pixels
        Vector2 k{1.0f, 1.0f};                 // texture pixels per base pixel
        float texW = 0, texH = 0;
    };
    Prepared Prepare(const Sprite& sprite, Vector2 screenPixelsPerBasePixel);
    // `src` in texture pixels, y down.
    void Quad(const Prepared& p, Rect src, Rect local, const Affine2& m, Color color, bool flipX,
              bool flipY);
    void ApplyClip();
    // The current clip in frame pixels (y down), as SDL is given it.
    PixelRect ClipPixels() const;
    // A blended flat rectangle (y down, whole pixels) as constant-alpha blits of a strip.
    bool FillWithStrips(PixelRect r, std::array<std::uint8_t, 4> rgba);
    // Pixels of a screen rectangle (y down) that land inside the frame and the clip.
    std::int64_t VisiblePixels(float x, float y, float w, float h) const;

    SDL_Renderer* renderer_;
    TextureCache& textures_;
    int width_, height_;
    std::uint64_t frame_;
    RasterBudget rasterBudget_;
    std::vector<Rect> clips_;
    DrawStats stats_;
    bool drawingPieces_ = false;
};

}  // namespace Engine
