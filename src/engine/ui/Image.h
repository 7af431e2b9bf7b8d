#pragma once

#include "engine/render/Fill.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A sprite in a widget's rectangle: stretched, sliced (fixed borders, for panels and bars),
// tiled, or filled part-way (horizontal, vertical or radial, for meters and timers). Without
// a sprite it is a flat rectangle of its colour.
class Image : public Graphic {
public:
    enum class Type { Simple, Sliced, Tiled, Filled };

    Image() = default;
    explicit Image(Sprite sprite) : sprite_(std::move(sprite)) {}

    const Sprite& GetSprite() const { return sprite_; }
    void SetSprite(Sprite s) { sprite_ = std::move(s); }
    Type GetType() const { return type_; }
    void SetType(Type t) { type_ = t; }
    FillMethod GetFillMethod() const { return fillMethod_; }
    void SetFillMethod(FillMethod m) { fillMethod_ = m; }
    FillOrigin GetFillOrigin() const { return fillOrigin_; }
    void SetFillOrigin(FillOrigin o) { fillOrigin_ = o; }
    bool FillClockwise() const { return clockwise_; }
    void SetFillClockwise(bool c) { clockwise_ = c; }
    // Always within 0..1.
    float FillAmount() const { return fillAmount_; }
    void SetFillAmount(float amount);
    bool PreserveAspect() const { return preserveAspect_; }
    void SetPreserveAspect(bool p) { preserveAspect_ = p; }
    // Canvas units per sprite pixel for borders and tiles grow with this.
    float PixelsPerUnitMultiplier() const { return ppuMultiplier_; }
    void SetPixelsPerUnitMultiplier(float m) { ppuMultiplier_ = m > 0.0f ? m : 1.0f; }

    // The rectangle drawn within `local` (smaller than it when keeping the aspect).
    Rect DrawnRect(Rect local) const;

    void DrawUi(DrawContext& context, const Affine2& toScreen, Rect local, float canvasScale,
                float alpha) override;

private:
    Sprite sprite_;
    Type type_ = Type::Simple;
    FillMethod fillMethod_ = FillMethod::Horizontal;
    FillOrigin fillOrigin_ = FillOrigin::Left;
    bool clockwise_ = true;
    float fillAmount_ = 1.0f;
    bool preserveAspect_ = false;
    float ppuMultiplier_ = 1.0f;
};

}  // namespace Engine
