/*
 * Derives a widget's state from its flags and spreads the matching colour over its graphics. The
 * pointer and focus hooks only set flags; ApplyTint, run on enabling and in LateUpdate, reads
 * them, so a change shows at the next tint. Enabling and disabling also register and unregister
 * the widget with its runtime's event system.
 */
#include "engine/ui/Selectable.h"

#include <vector>

#include "engine/core/Runtime.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"

namespace Engine {
namespace {
// Returning here skips the nested selectable's whole subtree, not just its own object.
void TintTree(GameObject& o, const Selectable& owner, Color tint) {
    for (Selectable* s : o.GetComponents<Selectable>()) {
        if (s != &owner) return;  // a nested selectable tints its own
    }
    for (Graphic* g : o.GetComponents<Graphic>())
        g->SetTint(tint);
    for (Transform* child : o.GetTransform().Children())
        TintTree(child->GetGameObject(), owner, tint);
}
}  // namespace

bool Selectable::IsInteractable() const {
    if (!interactable_ || !IsActiveAndEnabled() || IsDestroyed()) return false;
    // Starts at the widget's own object, so a group there locks it too; a disabled group is
    // ignored.
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        for (const CanvasGroup* g : t->GetGameObject().GetComponents<CanvasGroup>()) {
            if (g->Enabled() && !g->interactable) return false;
        }
    }
    return true;
}

Selectable::State Selectable::CurrentState() const {
    // The order is the priority: a focused widget under the pointer shows Highlighted, and a
    // locked one shows Disabled whatever its flags say.
    if (!IsInteractable()) return State::Disabled;
    if (pressed_) return State::Pressed;
    if (hovered_) return State::Highlighted;
    if (focused_) return State::Selected;
    return State::Normal;
}

void Selectable::ApplyTint() {
    Color tint = colors_.normal;
    switch (CurrentState()) {
        case State::Normal:
            tint = colors_.normal;
            break;
        case State::Highlighted:
            tint = colors_.highlighted;
            break;
        case State::Pressed:
            tint = colors_.pressed;
            break;
        case State::Selected:
            tint = colors_.selected;
            break;
        case State::Disabled:
            tint = colors_.disabled;
            break;
    }
    TintTree(GetGameObject(), *this, tint);
}

void Selectable::OnEnable() {
    EventSystem::Of(GetGameObject().GetRuntime()).Register(this);
    ApplyTint();
}

void Selectable::OnDisable() {
    // Cleared so that the widget does not come back looking hovered or pressed.
    hovered_ = pressed_ = false;
    EventSystem::Of(GetGameObject().GetRuntime()).Unregister(this);
}

}  // namespace Engine
