/*
 * Works out where a widget lies on screen from its anchors, pivot, size and transform.
 * ResolveUiLayout climbs to the nearest canvas, then applies ChildLayout back down the chain, each
 * step placing a child within its parent's rectangle. The rectangle and point queries keep no
 * result, so each call walks the chain again.
 */
#include "engine/ui/RectTransform.h"

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"

namespace Engine {

void RectTransform::Place(Vector2 anchor, Vector2 position, Vector2 size, Vector2 pivot) {
    // With both anchors at one point the parent's size drops out of LocalRectIn, so the size stays
    // fixed.
    anchorMin_ = anchorMax_ = anchor;
    anchoredPosition_ = position;
    sizeDelta_ = size;
    pivot_ = pivot;
}

void RectTransform::Stretch(Vector2 offsetMin, Vector2 offsetMax) {
    anchorMin_ = {0, 0};
    anchorMax_ = {1, 1};
    pivot_ = {0.5f, 0.5f};
    // Offsets run from the parent's corners, positive to the right and up. Offsets (10, 20) and
    // (-10, -20) give a size delta of (-20, -40) and position (0, 0), so a 200 by 100 parent holds
    // a 180 by 60 widget.
    sizeDelta_ = offsetMax - offsetMin;
    anchoredPosition_ = (offsetMin + offsetMax) * 0.5f;
}

Rect RectTransform::LocalRectIn(Rect parent) const {
    const Vector2 size{parent.width * (anchorMax_.x - anchorMin_.x) + sizeDelta_.x,
                       parent.height * (anchorMax_.y - anchorMin_.y) + sizeDelta_.y};
    // The origin is the pivot: a 100 by 40 widget with a centred pivot gets (-50, -20, 100, 40).
    return {-pivot_.x * size.x, -pivot_.y * size.y, size.x, size.y};
}

Vector2 RectTransform::PivotPositionIn(Rect parent) const {
    const Vector2 amin{parent.x + anchorMin_.x * parent.width,
                       parent.y + anchorMin_.y * parent.height};
    const Vector2 amax{parent.x + anchorMax_.x * parent.width,
                       parent.y + anchorMax_.y * parent.height};
    // The reference point lies between the anchors at the pivot's fraction: anchors 0 and 1 across
    // a width of 200 with pivot 0.5 give 100.
    const Vector2 ref{amin.x + (amax.x - amin.x) * pivot_.x, amin.y + (amax.y - amin.y) * pivot_.y};
    return ref + anchoredPosition_;
}

UiLayout ChildLayout(const GameObject& child, const UiLayout& parent) {
    const Transform& t = child.GetTransform();
    const Vector3 s = t.LocalScale();
    UiLayout out;
    out.canvas = parent.canvas;
    Vector2 origin = t.LocalPosition().XY();
    if (const RectTransform* rt = child.GetComponent<RectTransform>()) {
        origin += rt->PivotPositionIn(parent.local);
        out.local = rt->LocalRectIn(parent.local);
    } else {
        // An object without a RectTransform hands its parent's rectangle on, so widgets below it
        // can still anchor to it.
        out.local = parent.local;
    }
    // Since the origin is the pivot, rotation and scale turn and grow the widget about that point.
    out.toScreen = parent.toScreen * Affine2::Trs(origin, t.LocalRotation(), {s.x, s.y});
    return out;
}

UiLayout ResolveUiLayout(const GameObject& object) {
    std::vector<const GameObject*> chain;
    Canvas* canvas = nullptr;
    for (const Transform* t = &object.GetTransform(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        // The nearest canvas ends the climb and stays out of the chain, so its own object gets the
        // root layout unchanged.
        if (Canvas* c = o.GetComponent<Canvas>()) {
            canvas = c;
            break;
        }
        chain.push_back(&o);
    }
    // A null canvas in the result is how callers recognise an object outside a canvas.
    if (!canvas) return {};
    UiLayout layout = canvas->RootLayout();
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        layout = ChildLayout(**it, layout);
    return layout;
}

Rect ScreenBounds(const Affine2& m, Rect r) {
    // All four corners are needed once there is rotation: a 100 by 100 square turned by 45 degrees
    // has bounds of about 141 by 141.
    const Vector2 c[4] = {m.Apply(r.Min()), m.Apply({r.XMax(), r.y}), m.Apply(r.Max()),
                          m.Apply({r.x, r.YMax()})};
    Vector2 lo = c[0], hi = c[0];
    for (const Vector2& p : c) {
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    return Rect::MinMax(lo, hi);
}

Rect RectTransform::LocalRect() const {
    return ResolveUiLayout(GetGameObject()).local;
}
Affine2 RectTransform::LocalToScreen() const {
    return ResolveUiLayout(GetGameObject()).toScreen;
}

Rect RectTransform::ScreenRect() const {
    const UiLayout l = ResolveUiLayout(GetGameObject());
    return l.canvas ? ScreenBounds(l.toScreen, l.local) : Rect{};
}

bool RectTransform::ContainsScreenPoint(Vector2 screen) const {
    const UiLayout l = ResolveUiLayout(GetGameObject());
    // Tests in the widget's own space, so the corners of a rotated widget's ScreenRect that lie
    // outside it do not count.
    return l.canvas && l.local.Contains(l.toScreen.Inverse().Apply(screen));
}

}  // namespace Engine
