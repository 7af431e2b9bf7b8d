#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/render/Affine2.h"

namespace Engine {

class DrawContext;

// A component the cameras draw (sprites, particles), in order of sorting layer, order in
// layer, then depth (further first) and creation.
class Renderable : public Component {
public:
    const std::string& SortingLayerName() const { return sortingLayer_; }
    void SetSortingLayerName(std::string name) { sortingLayer_ = std::move(name); }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // Draws with `worldToScreen` mapping world units to screen pixels.
    virtual void Draw(DrawContext& context, const Affine2& worldToScreen) = 0;
    // World-space bounds for culling; an empty rect is never culled.
    virtual Rect WorldBounds() const { return {}; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    std::string sortingLayer_ = "Default";
    int sortingOrder_ = 0;
};

// A component drawn over the world in screen space (UI canvases), by sorting order.
class Overlay : public Component {
public:
    int SortingOrder() const { return overlayOrder_; }
    void SetSortingOrder(int order) { overlayOrder_ = order; }
    virtual void DrawOverlay(DrawContext& context) = 0;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int overlayOrder_ = 0;
};

}  // namespace Engine
