#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"

namespace Engine {

class GameObject;
class TextLabel;

// A line of text the player types while it is focused: the platform's text input runs only
// then, each character passes a filter, the text stops at a maximum length, Backspace takes
// the last character off, Return submits and Escape cancels. It shows its text in a label and
// a blinking caret after it; both are the builder's widgets, so the field takes any look.
class TextField : public Selectable {
public:
    // Whether a character (a Unicode code point) may be typed.
    using Filter = std::function<bool(char32_t)>;
    static bool Digits(char32_t c) { return c >= U'0' && c <= U'9'; }

    const std::string& Text() const { return text_; }
    // Replaces the text, filtered and cut to the maximum length.
    void SetText(std::string_view text);
    void SetFilter(Filter filter) { filter_ = std::move(filter); }
    // In characters; 0 has no limit.
    std::size_t MaxLength() const { return maxLength_; }
    void SetMaxLength(std::size_t length);
    void SetLabel(TextLabel* label);
    // The caret is placed along x from its anchor, which should be the point the label's
    // text is aligned to (its centre for centred text, its left edge for left-aligned).
    void SetCaret(GameObject* caret) { caret_ = caret; }

    // What the keyboard does while the field is focused, also for a caller that feeds it.
    void Type(std::string_view text);
    void Backspace();
    void Submit() { OnSubmitted.Invoke(text_); }
    void Cancel() { OnCancelled.Invoke(); }

    // Whether the platform's text input is running for this field.
    bool Composing() const { return composing_; }
    static constexpr float kCaretBlinkSeconds = 0.5f;
    static constexpr float kCaretGap = 6.0f;  // canvas units

    Event<const std::string&> OnChanged;
    Event<const std::string&> OnSubmitted;
    Event<> OnCancelled;

    // A click only focuses the field; Return is read by the field itself, so it is not
    // taken for a click either.
    void OnSubmit() override {}

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDisable() override;
    void OnDestroy() override { Compose(false); }

private:
    bool Append(std::string_view text);
    void Compose(bool on);
    void Show();

    std::string text_;
    Filter filter_;
    std::size_t maxLength_ = 0;
    WeakRef<TextLabel> label_;
    WeakRef<GameObject> caret_;
    bool composing_ = false;
};

}  // namespace Engine
