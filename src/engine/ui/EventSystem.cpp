/*
 * Turns sampled mouse and key state into calls on widgets: enter, exit, down, up, submit, drag and
 * scroll. OnInputSampled drops stale focus, then handles the pointer before the keys, so a key
 * press acts on the focus a click has just set. Hit testing and key navigation both start from the
 * same topmost-first canvas list and the flattened nodes of each canvas. Hover, press, focus and
 * drag target outlive a frame as weak references, so they are read again through Get() and tested
 * before use.
 */
#include "engine/ui/EventSystem.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Toggle.h"

namespace Engine {
namespace {
// Several matching keys in one frame count as one press: Up and the pad's dpup together move focus
// a single step.
bool AnyKeyDown(const InputState& in, std::initializer_list<const char*> keys) {
    return std::any_of(keys.begin(), keys.end(), [&](const char* k) { return in.GetKeyDown(k); });
}
}  // namespace

// Binds the runtime on every call. Until the first one runtime_ is null, which leaves the canvas
// list empty and OnInputSampled idle.
EventSystem& EventSystem::Of(Runtime& runtime) {
    EventSystem& es = runtime.GetSubsystem<EventSystem>();
    es.runtime_ = &runtime;
    return es;
}

void EventSystem::Register(Selectable* s) {
    // A repeated registration is ignored, so the list holds no duplicates and navigation needs
    // only a membership test.
    if (std::find(selectables_.begin(), selectables_.end(), s) == selectables_.end())
        selectables_.push_back(s);
}

void EventSystem::Unregister(Selectable* s) {
    std::erase(selectables_, s);
    // The widget is told it lost focus while the caller's pointer is still at hand, and focus does
    // not pass to another widget.
    if (focused_.Get() == s) {
        s->SetFocused(false);
        focused_.Reset();
    }
}

std::vector<Canvas*> EventSystem::CanvasesTopFirst() const {
    std::vector<Canvas*> out;
    if (!runtime_) return out;
    Renderer* r = runtime_->FindSubsystem<Renderer>();
    if (!r) return out;
    std::vector<Overlay*> overlays = r->Overlays();
    // Sorted lowest first and read backwards below. The stable sort keeps the renderer's order
    // among equals, so the later of two equal overlays counts as higher: A at 0, B at 5, C at 0
    // sort to A, C, B and come out as B, C, A.
    std::stable_sort(overlays.begin(), overlays.end(), [](const Overlay* a, const Overlay* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    for (auto it = overlays.rbegin(); it != overlays.rend(); ++it) {
        // Overlays that are not canvases have no widgets to hit or focus, so they are left out.
        if (auto* c = dynamic_cast<Canvas*>(*it)) out.push_back(c);
    }
    return out;
}

std::vector<Graphic*> EventSystem::RaycastAll(Vector2 screen) const {
    std::vector<Graphic*> hits;
    for (Canvas* canvas : CanvasesTopFirst()) {
        const std::vector<UiNode> nodes = FlattenCanvas(*canvas);
        // Nodes come in drawing order, so walking them backwards meets the topmost widget first;
        // the graphics of one object are reversed for the same reason.
        for (auto n = nodes.rbegin(); n != nodes.rend(); ++n) {
            if (!n->blocksRaycasts) continue;
            // The clip is compared in screen space, while the widget's rectangle is tested below
            // in its own space by undoing its transform, so rotated and scaled widgets are hit by
            // their true shape.
            if (n->clipped && !n->clip.Contains(screen)) continue;
            const std::vector<Graphic*> gs = n->object->GetComponents<Graphic>();
            for (auto g = gs.rbegin(); g != gs.rend(); ++g) {
                if (!(*g)->Enabled() || !(*g)->RaycastTarget()) continue;
                if (n->layout.local.Contains(n->layout.toScreen.Inverse().Apply(screen)))
                    hits.push_back(*g);
            }
        }
    }
    return hits;
}

Graphic* EventSystem::Raycast(Vector2 screen) const {
    const std::vector<Graphic*> hits = RaycastAll(screen);
    return hits.empty() ? nullptr : hits.front();
}

Selectable* EventSystem::SelectableOf(const Graphic* hit) {
    if (!hit) return nullptr;
    for (const Transform* t = &hit->GetTransform(); t; t = t->Parent()) {
        for (Selectable* s : t->GetGameObject().GetComponents<Selectable>()) {
            // A disabled selectable is passed over and the climb goes on to the parents. One that
            // is enabled but locked is still returned, so it keeps the hit from reaching a
            // selectable above it; callers check IsInteractable themselves.
            if (s->IsActiveAndEnabled()) return s;
        }
    }
    return nullptr;
}

ScrollView* EventSystem::ScrollViewOf(const Graphic* hit) {
    if (!hit) return nullptr;
    for (const Transform* t = &hit->GetTransform(); t; t = t->Parent()) {
        ScrollView* s = t->GetGameObject().GetComponent<ScrollView>();
        if (s && s->IsActiveAndEnabled()) return s;
    }
    return nullptr;
}

void EventSystem::SetFocused(Selectable* s) {
    // The old widget hears of its loss before the new one gains focus. Focusing the same widget
    // again sends it false and then true, and null just clears the focus.
    if (Selectable* old = focused_.Get()) old->SetFocused(false);
    focused_ = s;
    if (s) s->SetFocused(true);
}

std::vector<std::vector<Selectable*>> EventSystem::NavigableByCanvas() const {
    std::vector<std::vector<Selectable*>> canvases;
    for (Canvas* c : CanvasesTopFirst()) {
        std::vector<Selectable*>& order = canvases.emplace_back();
        for (const UiNode& n : FlattenCanvas(*c)) {
            // A selectable must pass three tests: its node is interactable, it is interactable
            // itself, and it is registered.
            if (!n.interactable) continue;
            for (Selectable* s : n.object->GetComponents<Selectable>()) {
                if (s->IsInteractable() &&
                    std::find(selectables_.begin(), selectables_.end(), s) != selectables_.end())
                    order.push_back(s);
            }
        }
    }
    return canvases;
}

std::vector<Selectable*> EventSystem::NavigationOrder() const {
    std::vector<Selectable*> order;
    for (const std::vector<Selectable*>& canvas : NavigableByCanvas())
        order.insert(order.end(), canvas.begin(), canvas.end());
    return order;
}

Selectable* EventSystem::DefaultFocusTarget() const {
    // Canvases come topmost first, and within one the later widgets are drawn on top.
    for (const std::vector<Selectable*>& canvas : NavigableByCanvas()) {
        // Searched from the end so that, of several defaults on a canvas, the one drawn last wins.
        // A lower canvas is consulted only when those above have no default.
        const auto it = std::find_if(canvas.rbegin(), canvas.rend(),
                                     [](const Selectable* s) { return s->DefaultFocus(); });
        if (it != canvas.rend()) return *it;
    }
    return nullptr;
}

bool EventSystem::MoveFocus(Vector2 direction) {
    const std::vector<Selectable*> order = NavigationOrder();
    if (order.empty()) return false;
    Selectable* current = focused_.Get();
    // Without a usable focus there is no origin to measure from, so a press in whichever direction
    // lands on the default widget, or else the first in order.
    if (!current || !current->IsInteractable()) {
        Selectable* preferred = DefaultFocusTarget();
        FocusByKey(preferred ? preferred : order.front());
        return true;
    }
    const RectTransform* from = current->GetComponent<RectTransform>();
    const Vector2 origin = from ? from->ScreenRect().Center() : Vector2{};
    const Vector2 dir = direction.Normalized();
    Selectable* best = nullptr;
    float bestScore = 0.0f;
    for (Selectable* s : order) {
        if (s == current) continue;
        const RectTransform* rt = s->GetComponent<RectTransform>();
        if (!rt) continue;
        const Vector2 v = rt->ScreenRect().Center() - origin;
        const float dot = Vector2::Dot(dir, v);
        // Drops widgets behind, exactly sideways or at the same centre, so the squared length
        // divided by below is not zero. The score equals the cosine of the angle over the
        // distance: going right, a widget at (100, 0) scores 100 / 10000 = 0.01 and one at (100,
        // 100) scores 100 / 20000 = 0.005.
        if (dot <= 0.0f) continue;
        // Favours what lies straight ahead and near.
        const float score = dot / v.SqrMagnitude();
        // On a tie the widget earlier in navigation order stays.
        if (score > bestScore) {
            bestScore = score;
            best = s;
        }
    }
    if (!best) return false;
    FocusByKey(best);
    return true;
}

void EventSystem::FocusByKey(Selectable* s) {
    SetFocused(s);
    const RectTransform* rt = s ? s->GetComponent<RectTransform>() : nullptr;
    if (!rt) return;
    // Starts at the parent and stops at the nearest active scroll view; views further out are not
    // scrolled. Pointer presses call SetFocused directly, so clicking does not make the content
    // jump.
    for (const Transform* t = s->GetTransform().Parent(); t; t = t->Parent()) {
        ScrollView* view = t->GetGameObject().GetComponent<ScrollView>();
        if (view && view->IsActiveAndEnabled()) {
            view->Reveal(*rt);
            return;
        }
    }
}

bool EventSystem::FocusNext() {
    const std::vector<Selectable*> order = NavigationOrder();
    if (order.empty()) return false;
    const auto it = std::find(order.begin(), order.end(), focused_.Get());
    // Wraps round: with A, B, C, focus on C goes to A. Focus that is missing from the list goes to
    // A as well.
    FocusByKey(it == order.end() || it + 1 == order.end() ? order.front() : *(it + 1));
    return true;
}

bool EventSystem::SubmitFocused() {
    Selectable* s = focused_.Get();
    if (!s || !s->IsInteractable()) return false;
    s->OnSubmit();
    return true;
}

void EventSystem::OnInputSampled() {
    if (!enabled || !runtime_) return;
    // Focus on something gone or locked is dropped.
    if (Selectable* f = focused_.Get(); f && !f->IsInteractable()) SetFocused(nullptr);
    HandlePointer();
    HandleKeys();
}

void EventSystem::HandlePointer() {
    const InputState& in = runtime_->GetInput();
    const Vector2 pos = in.MousePosition();
    const bool moved = !(pos == lastPosition_);

    // Hover is worked out again only when the pointer moves or a button changes. A widget that
    // slides under a still pointer gets no enter call until then.
    if (moved || in.GetMouseButtonDown() || in.GetMouseButtonUp()) {
        Selectable* over = SelectableOf(Raycast(pos));
        if (over != hovered_.Get()) {
            if (Selectable* old = hovered_.Get()) old->OnPointerExit();
            hovered_ = over;
            if (over) over->OnPointerEnter();
        }
    }

    if (in.GetMouseButtonDown()) {
        // Cast afresh because the hover callbacks above may have changed what lies on top.
        Graphic* top = Raycast(pos);
        Selectable* s = SelectableOf(top);
        pressed_.Reset();
        // A locked widget takes neither press nor focus, yet the scroll view is still looked up
        // below, so a list can be dragged by a locked row. A press on empty space leaves the focus
        // as it was.
        if (s && s->IsInteractable()) {
            pressed_ = s;
            s->OnPointerDown();
            SetFocused(s);
        }
        dragTarget_ = ScrollViewOf(top);
        dragging_ = false;
        pressPosition_ = pos;
    } else if (in.GetMouseButton()) {
        ScrollView* sv = dragTarget_.Get();
        if (sv && !dragging_ && Vector2::Distance(pos, pressPosition_) > dragThreshold) {
            dragging_ = true;
            // A press that turns into a drag is no click.
            if (Selectable* p = pressed_.Get()) p->OnPointerUp();
            pressed_.Reset();
            sv->OnBeginDrag();
            // The first drag step covers the whole way since the press, so the content catches up
            // with the pointer; later steps pass only the movement since the last frame. Pressed
            // at 0 with frames at 6, 12 and 15, the steps are 12 and 3.
            sv->OnDrag(pos - pressPosition_);
        } else if (sv && dragging_ && moved) {
            sv->OnDrag(pos - lastPosition_);
        }
    }
    // A separate test, not another else branch, so a press and release sampled in the same frame
    // still make a click.
    if (in.GetMouseButtonUp()) {
        if (dragging_) {
            if (ScrollView* sv = dragTarget_.Get()) sv->OnEndDrag();
        } else if (Selectable* p = pressed_.Get()) {
            p->OnPointerUp();
            // The pointer must still be over the pressed widget, and this is checked after
            // OnPointerUp because that call may lock or cover it.
            if (SelectableOf(Raycast(pos)) == p && p->IsInteractable()) p->OnSubmit();
        }
        dragging_ = false;
        pressed_.Reset();
        dragTarget_.Reset();
    }

    const Vector2 wheel = in.MouseScrollDelta();
    if (wheel.x != 0.0f || wheel.y != 0.0f) {
        if (ScrollView* sv = ScrollViewOf(Raycast(pos))) sv->OnScroll(wheel);
    }
    // Updated last, since the drag step and the movement test above need the previous frame's
    // position.
    lastPosition_ = pos;
}

void EventSystem::HandleKeys() {
    const InputState& in = runtime_->GetInput();
    if (!in.AnyKeyDown()) return;
    if (AnyKeyDown(in, {"Up", "Pad:dpup"})) MoveFocus({0, 1});
    if (AnyKeyDown(in, {"Down", "Pad:dpdown"})) MoveFocus({0, -1});
    if (AnyKeyDown(in, {"Left", "Pad:dpleft"})) MoveFocus({-1, 0});
    if (AnyKeyDown(in, {"Right", "Pad:dpright"})) MoveFocus({1, 0});
    if (AnyKeyDown(in, {"Tab"})) FocusNext();
    if (AnyKeyDown(in, {"Return", "Keypad Enter", "Space", "Pad:a"})) {
        // With nothing focused, one key press both focuses the default widget and submits it.
        if (!focused_) {
            if (Selectable* preferred = DefaultFocusTarget()) SetFocused(preferred);
        }
        SubmitFocused();
    }
}

bool PressButtonNamed(Runtime& runtime, std::string_view name) {
    for (const auto& o : runtime.Objects()) {
        // The search goes on past matching objects that have no interactable button or toggle. On
        // an object with both, an interactable button goes first.
        if (o->IsDestroyed() || !o->ActiveInHierarchy() || !o->MatchesPath(name)) continue;
        if (Button* b = o->GetComponent<Button>(); b && b->IsInteractable()) return b->Click();
        if (Toggle* t = o->GetComponent<Toggle>(); t && t->IsInteractable()) return t->Click();
    }
    return false;
}

}  // namespace Engine
