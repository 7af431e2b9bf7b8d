#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/render/Affine2.h"
#include "engine/ui/Material.h"

namespace Engine {

class DrawContext;

// Something a canvas draws in a widget's rectangle. Its colour is what the scene sets; the
// tint is what a button over it applies for its state; both multiply.
class Graphic : public Component {
public:
    Color GetColor() const { return color_; }
    void SetColor(Color c) { color_ = c; }
    Color Tint() const { return tint_; }
    void SetTint(Color c) { tint_ = c; }
    // Whether pointers can hit it (and so stop at it).
    bool RaycastTarget() const { return raycastTarget_; }
    void SetRaycastTarget(bool r) { raycastTarget_ = r; }
    Material& GetMaterial() { return material_; }
    const Material& GetMaterial() const { return material_; }

    // `canvasScale` is frame pixels per canvas unit; `alpha` comes from canvas groups above.
    virtual void DrawUi(DrawContext& context, const Affine2& toScreen, Rect local,
                        float canvasScale, float alpha) = 0;

protected:
    void Awake() override;
    Color DrawColor(float alpha) const {
        Color c = color_ * tint_;
        c.a *= alpha;
        return c;
    }

private:
    Color color_ = Color::White();
    Color tint_ = Color::White();
    bool raycastTarget_ = true;
    Material material_;
};

}  // namespace Engine
