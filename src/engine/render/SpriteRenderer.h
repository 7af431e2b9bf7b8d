#pragma once

#include "engine/math/Color.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace Engine {

// Draws a sprite at its object's transform: tinted, flipped about its pivot, and either
// stretched (Simple) or at a set size with fixed borders (Sliced) or repeated (Tiled), which
// is how lines and bars are drawn.
class SpriteRenderer : public Renderable {
public:
    enum class DrawMode { Simple, Sliced, Tiled };

    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite sprite) : sprite_(std::move(sprite)) {}

    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    bool FlipX() const { return flipX_; }
    void SetFlipX(bool f) { flipX_ = f; }
    bool FlipY() const { return flipY_; }
    void SetFlipY(bool f) { flipY_ = f; }
    DrawMode GetDrawMode() const { return mode_; }
    void SetDrawMode(DrawMode m) { mode_ = m; }
    // World size for Sliced and Tiled; Simple uses the sprite's own size.
    Vector2 Size() const { return size_; }
    void SetSize(Vector2 s) { size_ = s; }

    // The drawn rectangle around the pivot, before the transform.
    Rect LocalRect() const;
    // World-space axis-aligned bounds.
    Rect Bounds() const;

    void Draw(DrawContext& context, const Affine2& worldToScreen) override;
    Rect WorldBounds() const override { return Bounds(); }

protected:
    void Awake() override;

private:
    Affine2 ObjectMatrix() const;
    Sprite sprite_;
    Color color_ = Color::White();
    bool flipX_ = false;
    bool flipY_ = false;
    DrawMode mode_ = DrawMode::Simple;
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace Engine
