/*
 * Fits a UI canvas to the frame and draws its widgets. RootLayout turns ScaleFactor's result into
 * the root rectangle, and FlattenCanvas walks the object tree from there into a list of nodes
 * carrying inherited alpha, input flags and clip. DrawOverlay draws that list in order, so later
 * nodes land on top.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/MediaBindings.h"
#include "engine/ui/ScrollView.h"

namespace Engine {

void Graphic::Awake() {
    EnsureMediaBindings(GetGameObject().GetRuntime());
}

void Canvas::OnEnable() {
    Overlay::OnEnable();
    // Pointers reach a canvas's widgets through the runtime's event system.
    EventSystem::Of(GetGameObject().GetRuntime());
}

float Canvas::ScaleFactor() const {
    const Renderer& r = GetGameObject().GetRuntime().GetSubsystem<Renderer>();
    const float w = static_cast<float>(r.FrameWidth()), h = static_cast<float>(r.FrameHeight());
    if (reference_.x <= 0.0f || reference_.y <= 0.0f) return 1.0f;
    if (screenMatch_ == ScreenMatch::Expand) return std::min(w / reference_.x, h / reference_.y);
    // Blending logs gives a weighted geometric mean. A 3840x1080 frame on a 1920x1080 reference
    // has ratios 2 and 1, logs 1 and 0; a match of 0.5 yields 2^0.5, about 1.41, where Expand
    // yields 1.
    const float lw = std::log2(w / reference_.x), lh = std::log2(h / reference_.y);
    return std::exp2(lw + (lh - lw) * std::clamp(match_, 0.0f, 1.0f));
}

UiLayout Canvas::RootLayout() const {
    const Renderer& r = GetGameObject().GetRuntime().GetSubsystem<Renderer>();
    const float s = ScaleFactor();
    UiLayout out;
    out.canvas = const_cast<Canvas*>(this);
    out.toScreen = Affine2::Scale({s, s});
    out.local = {0, 0, static_cast<float>(r.FrameWidth()) / s,
                 static_cast<float>(r.FrameHeight()) / s};
    return out;
}

namespace {
void Visit(GameObject& o, const UiLayout& layout, const UiNode& parent, std::vector<UiNode>& out) {
    UiNode node = parent;
    node.object = &o;
    node.layout = layout;
    // Groups combine with what came from above: alpha 0.5 under 0.5 gives 0.25, and one false flag
    // holds for the whole subtree.
    for (const CanvasGroup* g : o.GetComponents<CanvasGroup>()) {
        if (!g->Enabled()) continue;
        node.alpha *= g->alpha;
        node.interactable = node.interactable && g->interactable;
        node.blocksRaycasts = node.blocksRaycasts && g->blocksRaycasts;
    }
    // Pushed before the mask is looked at, so a mask clips its descendants but not its own object.
    out.push_back(node);
    UiNode forChildren = node;
    const bool masks = (o.GetComponent<RectMask>() && o.GetComponent<RectMask>()->Enabled()) ||
                       (o.GetComponent<ScrollView>() && o.GetComponent<ScrollView>()->Enabled());
    if (masks) {
        Rect r = ScreenBounds(layout.toScreen, layout.local);
        if (node.clipped) {
            // Nested masks intersect: x from 0 to 100 with 80 to 150 leaves 80 to 100. Without
            // overlap the size is held at 0 instead of going negative.
            const float x0 = std::max(r.x, node.clip.x), y0 = std::max(r.y, node.clip.y);
            const float x1 = std::min(r.XMax(), node.clip.XMax());
            const float y1 = std::min(r.YMax(), node.clip.YMax());
            r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
        }
        forChildren.clipped = true;
        forChildren.clip = r;
    }
    for (Transform* child : o.GetTransform().Children()) {
        GameObject& c = child->GetGameObject();
        // Skipping a child drops its whole subtree.
        if (!c.ActiveInHierarchy() || c.IsDestroyed()) continue;
        Visit(c, ChildLayout(c, layout), forChildren, out);
    }
}
}  // namespace

std::vector<UiNode> FlattenCanvas(Canvas& canvas) {
    std::vector<UiNode> out;
    GameObject& root = canvas.GetGameObject();
    if (!root.ActiveInHierarchy()) return out;
    Visit(root, canvas.RootLayout(), UiNode{}, out);
    return out;
}

void Canvas::DrawOverlay(DrawContext& ctx) {
    const float scale = ScaleFactor();
    bool clipping = false;
    Rect current;
    for (const UiNode& n : FlattenCanvas(*this)) {
        if (n.alpha <= 0.0f) continue;
        // A node's clip already includes its ancestors' clips, so one pushed clip at a time is
        // enough, and neighbours with an equal clip share it.
        if (n.clipped != clipping || (n.clipped && !(n.clip == current))) {
            if (clipping) ctx.PopClip();
            if (n.clipped) ctx.PushClip(n.clip);
            clipping = n.clipped;
            current = n.clip;
        }
        for (Graphic* g : n.object->GetComponents<Graphic>()) {
            if (g->Enabled()) g->DrawUi(ctx, n.layout.toScreen, n.layout.local, scale, n.alpha);
        }
    }
    // Balances the push still open when the last drawn node was clipped.
    if (clipping) ctx.PopClip();
}

}  // namespace Engine
