/*
 * Edits a UTF-8 string from the frame's keyboard input and mirrors it into a label. Typing and
 * SetText both go through Append, which applies the filter and the length limit; the callers then
 * refresh the label and raise OnChanged, only if the text changed. Update ties the platform's text
 * input to focus through Compose, and LateUpdate places the caret from the label's drawn size.
 */
#include "engine/ui/TextField.h"

#include <SDL.h>

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

namespace {

// The length of the UTF-8 sequence a lead byte starts, 0 for a byte that starts none.
std::size_t SequenceLength(unsigned char lead) {
    // The high bits give the length: 0xC3 masked with 0xE0 is 0xC0, so two bytes. A continuation
    // byte (0x80 to 0xBF) cannot lead and gives 0.
    if (lead < 0x80) return 1;
    if ((lead & 0xE0) == 0xC0) return 2;
    if ((lead & 0xF0) == 0xE0) return 3;
    if ((lead & 0xF8) == 0xF0) return 4;
    return 0;
}

// Calls `each` with every well-formed character of `text` and its code point; broken bytes
// are dropped.
template <typename F>
void ForEachCharacter(std::string_view text, F&& each) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = SequenceLength(lead);
        // A sequence cut off by the end of the text fails here, which also keeps the loop below
        // from reading past the end.
        bool whole = length > 0 && i + length <= text.size();
        // The shift masks off the length bits. For C3 A9 the lead leaves 3, and 3 shifted by six
        // with 0x29 added gives 0xE9.
        char32_t c = length == 1 ? lead : lead & (0x7F >> length);
        for (std::size_t k = 1; whole && k < length; ++k) {
            const auto next = static_cast<unsigned char>(text[i + k]);
            whole = (next & 0xC0) == 0x80;
            c = (c << 6) | (next & 0x3F);
        }
        if (!whole) {
            // Only one byte is skipped, so a good character right after a broken lead survives: C3
            // 41 still yields the letter A.
            ++i;
            continue;
        }
        each(text.substr(i, length), c);
        i += length;
    }
}

std::size_t CharacterCount(std::string_view text) {
    std::size_t n = 0;
    ForEachCharacter(text, [&](std::string_view, char32_t) { ++n; });
    return n;
}

}  // namespace

void TextField::SetText(std::string_view text) {
    std::string before = std::move(text_);
    // A moved-from string has unspecified contents, so it is emptied before Append adds to it. The
    // comparison below uses the filtered result, not the argument.
    text_.clear();
    Append(text);
    if (text_ == before) return;
    Show();
    OnChanged.Invoke(text_);
}

// Cuts by whole characters, never inside a sequence. The filter is not run again over text already
// held.
void TextField::SetMaxLength(std::size_t length) {
    maxLength_ = length;
    if (length == 0 || CharacterCount(text_) <= length) return;
    std::string kept;
    std::size_t n = 0;
    ForEachCharacter(text_, [&](std::string_view bytes, char32_t) {
        if (n++ < length) kept += bytes;
    });
    text_ = std::move(kept);
    Show();
    OnChanged.Invoke(text_);
}

void TextField::SetLabel(TextLabel* label) {
    label_ = label;
    Show();
}

bool TextField::Append(std::string_view text) {
    std::size_t count = CharacterCount(text_);
    bool changed = false;
    ForEachCharacter(text, [&](std::string_view bytes, char32_t c) {
        // Refused characters take up no room: with a limit of 3, a digits filter and "12" held,
        // typing "a3b4" leaves "123".
        if (maxLength_ != 0 && count >= maxLength_) return;
        // Control characters never count as text; a pasted line break is not one either.
        if (c < 0x20 || c == 0x7F) return;
        if (filter_ && !filter_(c)) return;
        text_ += bytes;
        ++count;
        changed = true;
    });
    return changed;
}

void TextField::Type(std::string_view text) {
    if (!Append(text)) return;
    Show();
    OnChanged.Invoke(text_);
}

void TextField::Backspace() {
    if (text_.empty()) return;
    // Steps back over continuation bytes to the lead: for 61 C3 A9 it goes from index 2 to 1 and
    // erases both bytes. One code point goes at a time.
    std::size_t end = text_.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(text_[end]) & 0xC0) == 0x80)
        --end;
    text_.erase(end);
    Show();
    OnChanged.Invoke(text_);
}

void TextField::Show() {
    if (TextLabel* label = label_.Get()) label->SetText(text_);
}

void TextField::Compose(bool on) {
    if (on == composing_) return;
    // Set before the SDL check, so a headless run still tracks composing and shows its caret. The
    // early return above lets Update call this each frame without restarting text input.
    composing_ = on;
    // A headless run has no video, and so no text input to start.
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) return;
    if (on)
        SDL_StartTextInput();
    else
        SDL_StopTextInput();
}

void TextField::Update() {
    Selectable::Update();
    const bool active = Focused() && IsInteractable();
    Compose(active);
    if (!active) return;
    const InputState& in = Runtime::Current().GetInput();
    // Typed text goes in before the keys are read, so a Return in the same frame submits it too.
    if (!in.TypedText().empty()) Type(in.TypedText());
    if (in.GetKeyDown("Backspace")) Backspace();
    if (in.GetKeyDown("Return") || in.GetKeyDown("Keypad Enter"))
        Submit();
    else if (in.GetKeyDown("Escape"))
        Cancel();
}

void TextField::LateUpdate() {
    Selectable::LateUpdate();
    GameObject* caret = caret_.Get();
    if (!caret) return;
    // Even half-seconds show the caret: 1.2 s gives 2, on; 1.7 s gives 3, off.
    const bool blinkOn =
        static_cast<long long>(std::floor(Time::NowPrecise() / kCaretBlinkSeconds)) % 2 == 0;
    caret->SetActive(composing_ && blinkOn);
    // Just after the text: the label's size as last drawn, from where its alignment puts it.
    const TextLabel* label = label_.Get();
    auto* rect = caret->GetComponent<RectTransform>();
    if (!label || !rect) return;
    const float width = label->RenderedSize().x;
    // The distance from the alignment point to the text's right end. For text 80 wide, centred
    // gives 40, left-aligned 80 and right-aligned 0, before the gap is added.
    float x = width / 2.0f;
    switch (label->GetAlignment()) {
        case TextLabel::Alignment::UpperLeft:
        case TextLabel::Alignment::MiddleLeft:
        case TextLabel::Alignment::LowerLeft:
            x = width;
            break;
        case TextLabel::Alignment::UpperRight:
        case TextLabel::Alignment::MiddleRight:
        case TextLabel::Alignment::LowerRight:
            x = 0.0f;
            break;
        default:
            break;
    }
    // A little air between the last character and the caret.
    rect->SetAnchoredPosition({x + kCaretGap, rect->AnchoredPosition().y});
}

void TextField::OnDisable() {
    // Text input stops at once, without waiting for an Update to notice the lost focus.
    Compose(false);
    Selectable::OnDisable();
}

}  // namespace Engine
