#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/math/Vector.h"

namespace Engine {

class Canvas;
class Graphic;
class Runtime;
class ScrollView;
class Selectable;

// Turns this frame's input into UI actions, right after input is sampled: pointer hit
// testing topmost-first (higher canvases, then later-drawn widgets), presses that click when
// released on the same widget, drags and the wheel for scroll views, and focus that the
// arrow keys, Tab and a gamepad's d-pad move between selectables and Return, Space or the
// pad's A press.
class EventSystem final : public Subsystem {
public:
    // The runtime's event system, bound to it.
    static EventSystem& Of(Runtime& runtime);

    void Register(Selectable* s);
    void Unregister(Selectable* s);

    // Every raycast-target graphic under a screen point, topmost first. A widget clipped by
    // a mask is only hit inside the mask.
    std::vector<Graphic*> RaycastAll(Vector2 screen) const;
    Graphic* Raycast(Vector2 screen) const;
    // The selectable a hit belongs to (the graphic's object or its nearest ancestor).
    static Selectable* SelectableOf(const Graphic* hit);
    static ScrollView* ScrollViewOf(const Graphic* hit);

    Selectable* Focused() const { return focused_.Get(); }
    void SetFocused(Selectable* s);
    // Focus the nearest interactable selectable in a direction; with nothing focused, the
    // default one (else the first). False when there is nowhere to go.
    bool MoveFocus(Vector2 direction);
    bool FocusNext();
    bool SubmitFocused();

    bool enabled = true;
    float dragThreshold = 10.0f;  // screen pixels before a press becomes a drag

    void OnInputSampled() override;

private:
    std::vector<Canvas*> CanvasesTopFirst() const;
    // Interactable selectables by canvas, topmost canvas first, each in drawing order.
    std::vector<std::vector<Selectable*>> NavigableByCanvas() const;
    std::vector<Selectable*> NavigationOrder() const;
    // The topmost interactable selectable marked as the default focus, or null.
    Selectable* DefaultFocusTarget() const;
    void HandlePointer();
    void HandleKeys();
    // Focuses `s` from the keys, scrolling the scroll view holding it to show it.
    void FocusByKey(Selectable* s);

    Runtime* runtime_ = nullptr;
    std::vector<Selectable*> selectables_;
    WeakRef<Selectable> hovered_, pressed_, focused_;
    WeakRef<ScrollView> dragTarget_;
    bool dragging_ = false;
    Vector2 pressPosition_, lastPosition_;
};

// Presses the button (or toggle) of the first active object of that name, as a tap would;
// false when there is none or it is not interactable. For scripts and the harness.
bool PressButtonNamed(Runtime& runtime, std::string_view name);

}  // namespace Engine
