#pragma once

#include <memory>

#include "engine/render/Bitmap.h"
#include "engine/ui/Graphic.h"

namespace Engine {

// A bitmap shown as it is (a generated texture, a captured frame), with a normalised part of
// it (`uvRect`, y up) stretched over the widget.
class RawImage : public Graphic {
public:
    const std::shared_ptr<const Bitmap>& Texture() const { return texture_; }
    void SetTexture(std::shared_ptr<const Bitmap> t) { texture_ = std::move(t); }
    Rect UvRect() const { return uv_; }
    void SetUvRect(Rect uv) { uv_ = uv; }

    void DrawUi(DrawContext& context, const Affine2& toScreen, Rect local, float canvasScale,
                float alpha) override;

private:
    std::shared_ptr<const Bitmap> texture_;
    Rect uv_{0, 0, 1, 1};
};

}  // namespace Engine
