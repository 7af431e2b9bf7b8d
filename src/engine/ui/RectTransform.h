#pragma once

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/render/Affine2.h"

namespace Engine {

class Canvas;

// A widget's rectangle, laid out in its parent's: the anchors pick a box in the parent
// (normalised corners), the size delta grows it, the anchored position moves the pivot from
// its anchor point. The object's transform then applies on top: its local position adds to
// the layout, its rotation and scale turn and grow the widget about its pivot, so animating
// a transform moves a widget from where the layout puts it. Units are canvas units (the
// reference resolution's pixels).
class RectTransform : public Component {
public:
    Vector2 AnchorMin() const { return anchorMin_; }
    Vector2 AnchorMax() const { return anchorMax_; }
    Vector2 Pivot() const { return pivot_; }
    Vector2 AnchoredPosition() const { return anchoredPosition_; }
    Vector2 SizeDelta() const { return sizeDelta_; }
    void SetAnchorMin(Vector2 v) { anchorMin_ = v; }
    void SetAnchorMax(Vector2 v) { anchorMax_ = v; }
    void SetAnchors(Vector2 min, Vector2 max) { anchorMin_ = min, anchorMax_ = max; }
    void SetPivot(Vector2 v) { pivot_ = v; }
    void SetAnchoredPosition(Vector2 v) { anchoredPosition_ = v; }
    void SetSizeDelta(Vector2 v) { sizeDelta_ = v; }

    // Anchored at one point of the parent with a fixed size.
    void Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot = {0.5f, 0.5f});
    // Stretched over the parent, inset by `offsetMin` (left, bottom) and `offsetMax`
    // (right, top; negative insets).
    void Stretch(Vector2 offsetMin = {}, Vector2 offsetMax = {});

    // The rectangle around the pivot, given the parent's rectangle (in the parent's space).
    Rect LocalRectIn(Rect parentRect) const;
    // Where the pivot sits in the parent's space (before the transform's own position).
    Vector2 PivotPositionIn(Rect parentRect) const;

    // Resolved against the live hierarchy up to the canvas.
    Rect LocalRect() const;
    Affine2 LocalToScreen() const;
    // Axis-aligned bounds on screen, in frame pixels with the origin bottom-left.
    Rect ScreenRect() const;
    bool ContainsScreenPoint(Vector2 screen) const;

private:
    Vector2 anchorMin_{0.5f, 0.5f};
    Vector2 anchorMax_{0.5f, 0.5f};
    Vector2 pivot_{0.5f, 0.5f};
    Vector2 anchoredPosition_{};
    Vector2 sizeDelta_{100.0f, 100.0f};
};

// The layout of one object under a canvas: its map to the screen and its rectangle.
struct UiLayout {
    Affine2 toScreen;
    Rect local;
    Canvas* canvas = nullptr;
};
// Resolves an object's layout by walking up to its canvas; canvas null when there is none.
UiLayout ResolveUiLayout(const GameObject& object);
// One step down: a child's layout from its parent's.
UiLayout ChildLayout(const GameObject& child, const UiLayout& parent);

Rect ScreenBounds(const Affine2& toScreen, Rect local);

}  // namespace Engine
