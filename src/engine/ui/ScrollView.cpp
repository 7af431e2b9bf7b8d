/*
 * Scrolls by rewriting the content's anchored position; no scroll offset is stored, so positions
 * are measured from the two rectangles when needed. Drags, wheel steps, Reveal and coasting all go
 * through MoveContent, which keeps the content in range and reports the move really made. While a
 * drag lasts, LateUpdate turns dragMoved_ into velocity_; once it ends, LateUpdate spends
 * velocity_ as inertia. The wheel, a reveal that moves and SetNormalizedPosition clear the
 * velocity, so an old fling does not carry on over them.
 */
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

Rect ScrollView::ViewRect() const {
    return ResolveUiLayout(GetGameObject()).local;
}

// LocalRectIn is relative to the content's own pivot, so the pivot's position is added to bring it
// into the view's space. The content's rotation and scale are not counted.
Rect ScrollView::ContentRect() const {
    RectTransform* c = content_.Get();
    if (!c) return {};
    const Rect view = ViewRect();
    const Rect local = c->LocalRectIn(view);
    const Vector2 at = c->PivotPositionIn(view) + c->GetTransform().LocalPosition().XY();
    return {local.x + at.x, local.y + at.y, local.width, local.height};
}

// With a view at y 0, height 100, and content at y -200, height 300, the spare range is 200 and y
// comes out as 1, the top. An axis with nothing to scroll reports 0 for x and 1 for y.
Vector2 ScrollView::NormalizedPosition() const {
    const Rect v = ViewRect(), c = ContentRect();
    const float rx = c.width - v.width, ry = c.height - v.height;
    return {rx > 0.0f ? Mathf::Clamp01((v.x - c.x) / rx) : 0.0f,
            ry > 0.0f ? Mathf::Clamp01((v.y - c.y) / ry) : 1.0f};
}

void ScrollView::SetNormalizedPosition(Vector2 p) {
    RectTransform* content = content_.Get();
    if (!content) return;
    const Rect v = ViewRect(), c = ContentRect();
    const float rx = std::max(0.0f, c.width - v.width), ry = std::max(0.0f, c.height - v.height);
    // Undoes the formula above: with a range of 200 and a view at 0, p.y 0.25 puts the content's
    // lower edge at -50. An axis switched off keeps a zero delta.
    Vector2 delta;
    if (horizontal) delta.x = (v.x - Mathf::Clamp01(p.x) * rx) - c.x;
    if (vertical) delta.y = (v.y - Mathf::Clamp01(p.y) * ry) - c.y;
    content->SetAnchoredPosition(content->AnchoredPosition() + delta);
    velocity_ = {};
}

Vector2 ScrollView::MoveContent(Vector2 delta) {
    RectTransform* content = content_.Get();
    if (!content) return {};
    if (!horizontal) delta.x = 0.0f;
    if (!vertical) delta.y = 0.0f;
    const Rect v = ViewRect(), c = ContentRect();
    // Content smaller than the view rests at its left or top edge.
    const auto clampAxis = [](float cMin, float cSize, float vMin, float vSize, float d,
                              bool topAnchored) {
        // For a view 0..100 and content 300 long the range is -200..0, so content at -190 asked to
        // move -30 moves only -10. Smaller content has a single allowed place, taken even when the
        // delta is zero.
        float lo, hi;  // allowed range of the content's min edge
        if (cSize >= vSize) {
            lo = vMin + vSize - cSize;
            hi = vMin;
        } else {
            lo = hi = topAnchored ? vMin + vSize - cSize : vMin;
        }
        return std::clamp(cMin + d, lo, hi) - cMin;
    };
    const Vector2 moved{clampAxis(c.x, c.width, v.x, v.width, delta.x, false),
                        clampAxis(c.y, c.height, v.y, v.height, delta.y, true)};
    content->SetAnchoredPosition(content->AnchoredPosition() + moved);
    return moved;
}

void ScrollView::OnBeginDrag() {
    dragging_ = true;
    velocity_ = {};
    dragMoved_ = {};
}

// At a canvas scale of 2, a 30 pixel drag moves the content 15 units. The sum takes the clamped
// moves, so pulling against an end builds up no speed.
void ScrollView::OnDrag(Vector2 screenDelta) {
    const float scale = ResolveUiLayout(GetGameObject()).toScreen.ScaleX();
    const Vector2 d = scale > 0.0f ? screenDelta / scale : Vector2{};
    dragMoved_ += MoveContent(d);
}

void ScrollView::OnEndDrag() {
    dragging_ = false;
}

void ScrollView::OnScroll(Vector2 wheel) {
    Vector2 d{-wheel.x, -wheel.y};
    // A view that scrolls only sideways takes the ordinary vertical wheel, unless the wheel has a
    // sideways step of its own.
    if (horizontal && !vertical && wheel.x == 0.0f) d = {wheel.y, 0.0f};
    MoveContent(d * scrollSensitivity);
    velocity_ = {};
}

void ScrollView::Reveal(const RectTransform& target) {
    const RectTransform* own = GetGameObject().GetComponent<RectTransform>();
    const float scale = ResolveUiLayout(GetGameObject()).toScreen.ScaleX();
    if (!own || !(scale > 0.0f)) return;
    const Rect view = own->ScreenRect(), at = target.ScreenRect();
    // Screen pixels the target must move by to sit inside the view; one larger than the view
    // shows its left or top edge, where a row's caption starts.
    const auto keepLow = [](float lo, float hi, float viewLo, float viewHi) {
        // For a view 0..100, a target at 120..150 gives -50. One at 50..200 does not fit: the
        // larger of -100 and -50 wins and puts its low edge on the view's.
        if (lo < viewLo) return viewLo - lo;
        if (hi > viewHi) return std::max(viewHi - hi, viewLo - lo);
        return 0.0f;
    };
    // The mirror of keepLow, because y grows upwards and the top is the high edge.
    const auto keepHigh = [](float lo, float hi, float viewLo, float viewHi) {
        if (hi > viewHi) return viewHi - hi;
        if (lo < viewLo) return std::min(viewLo - lo, viewHi - hi);
        return 0.0f;
    };
    const Vector2 d{keepLow(at.x, at.XMax(), view.x, view.XMax()),
                    keepHigh(at.y, at.YMax(), view.y, view.YMax())};
    if (d.x == 0.0f && d.y == 0.0f) return;
    MoveContent(d / scale);
    velocity_ = {};
}

void ScrollView::LateUpdate() {
    const float dt = Time::DeltaTime();
    if (dragging_) {
        // Speed from this frame's drag, carried on when the finger lifts.
        if (dt > 0.0f) velocity_ = dragMoved_ / dt;
        dragMoved_ = {};
        return;
    }
    // Below one unit per second the coast ends, rather than creeping on ever more slowly.
    if (!inertia || dt <= 0.0f || velocity_.SqrMagnitude() < 1.0f) {
        velocity_ = {};
        return;
    }
    // The power makes the decay independent of frame rate: two half-second frames slow it as much
    // as one full second.
    velocity_ *= std::pow(decelerationRate, dt);
    const Vector2 want = velocity_ * dt;
    const Vector2 moved = MoveContent(want);
    // A move cut short means that axis reached its end; the tolerance absorbs float rounding, and
    // the other axis coasts on.
    if (std::fabs(moved.x - want.x) > 1e-3f) velocity_.x = 0.0f;
    if (std::fabs(moved.y - want.y) > 1e-3f) velocity_.y = 0.0f;
}

void ScrollView::OnCloned(const CloneMap& map) {
    content_ = map.Map(content_.Get());
}

}  // namespace Engine
