#pragma once

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"

namespace Engine {

// Tints for each state of a selectable; a disabled one is white at alpha 0.4.
struct ColorBlock {
    Color normal = Color::White();
    Color highlighted = Color(0.96f, 0.96f, 0.96f, 1.0f);
    Color pressed = Color(0.78f, 0.78f, 0.78f, 1.0f);
    Color selected = Color(0.96f, 0.96f, 0.96f, 1.0f);
    Color disabled = Color(1.0f, 1.0f, 1.0f, 0.4f);
};

// A widget the pointer, keyboard and gamepad can work: it tints every graphic of itself and
// its children for its state (graphics under a nested selectable belong to that one).
class Selectable : public Component {
public:
    Selectable() = default;
    // A copy keeps its settings, not the pointer or focus state of the original.
    Selectable(const Selectable& other)
        : Component(other),
          interactable_(other.interactable_),
          defaultFocus_(other.defaultFocus_),
          colors_(other.colors_) {}

    enum class State { Normal, Highlighted, Pressed, Selected, Disabled };

    bool Interactable() const { return interactable_; }
    void SetInteractable(bool i) { interactable_ = i; }
    // Interactable, active, enabled, and not locked by a canvas group above.
    bool IsInteractable() const;
    // The screen's main action: the first key pressed with nothing focused goes to it (the
    // topmost such one), and Return or the pad's A presses it.
    bool DefaultFocus() const { return defaultFocus_; }
    void SetDefaultFocus(bool d) { defaultFocus_ = d; }
    ColorBlock& Colors() { return colors_; }
    State CurrentState() const;
    // Re-tints now (it also happens every frame).
    void ApplyTint();

    // The pointer and navigation hooks, called by the event system.
    virtual void OnPointerEnter() { hovered_ = true; }
    virtual void OnPointerExit() { hovered_ = false; }
    virtual void OnPointerDown() { pressed_ = true; }
    virtual void OnPointerUp() { pressed_ = false; }
    // A completed press (down and up on it) or a submit key while focused.
    virtual void OnSubmit() {}
    void SetFocused(bool f) { focused_ = f; }
    bool Focused() const { return focused_; }
    bool Hovered() const { return hovered_; }
    bool Pressed() const { return pressed_; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override { ApplyTint(); }

private:
    bool interactable_ = true;
    bool defaultFocus_ = false;
    ColorBlock colors_;
    bool hovered_ = false;
    bool pressed_ = false;
    bool focused_ = false;
};

}  // namespace Engine
