#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/render/Affine2.h"

namespace Engine {

class RectTransform;

// Scrolls a content rectangle inside its own (the viewport, which clips it) by dragging and
// by the wheel, horizontally, vertically or both, with optional inertia. The normalised
// position runs 0..1 on each axis: x 0 shows the content's left edge, y 1 its top.
class ScrollView : public Component {
public:
    RectTransform* Content() const { return content_.Get(); }
    void SetContent(RectTransform* content) { content_ = content; }
    bool horizontal = false;
    bool vertical = true;
    bool inertia = true;
    float decelerationRate = 0.135f;  // speed kept after one second of coasting
    float scrollSensitivity = 40.0f;  // canvas units per wheel step

    Vector2 NormalizedPosition() const;
    void SetNormalizedPosition(Vector2 position);
    Vector2 Velocity() const { return velocity_; }
    bool Dragging() const { return dragging_; }

    // Event system hooks; deltas in screen pixels and wheel steps.
    void OnBeginDrag();
    void OnDrag(Vector2 screenDelta);
    void OnEndDrag();
    void OnScroll(Vector2 wheel);
    // Scrolls the least that brings `target` (a widget in the content) into the view, as far
    // as the content goes: keys and pads move the focus onto rows out of sight.
    void Reveal(const RectTransform& target);

    // Content and viewport rectangles in the viewport's space.
    Rect ViewRect() const;
    Rect ContentRect() const;

protected:
    void LateUpdate() override;
    void OnCloned(const CloneMap& map) override;

private:
    // Moves the content by `delta` canvas units, kept within its range; returns the move made.
    Vector2 MoveContent(Vector2 delta);
    WeakRef<RectTransform> content_;
    Vector2 velocity_;
    Vector2 dragMoved_;
    bool dragging_ = false;
};

}  // namespace Engine
