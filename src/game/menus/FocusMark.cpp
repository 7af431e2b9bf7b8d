/*
 * Shows a bar under a button while it is focused and can be used. LateUpdate checks this each
 * frame, has Build make the bar when first needed, and afterwards just switches it on and off.
 */
#include "game/menus/FocusMark.h"

#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"

namespace Gorsefield {

namespace {
// Canvas units: the bar's height, its gap below the button and its dark edge.
constexpr float kHeight = 18.0f;
constexpr float kGap = 6.0f;
constexpr float kEdge = 4.0f;
// Of the button's width.
constexpr float kWidthShare = 0.6f;
}  // namespace

void FocusMark::LateUpdate() {
    const auto* selectable = GetGameObject().GetComponent<Engine::Selectable>();
    const bool focused = selectable && selectable->Focused() && selectable->IsInteractable();
    if (focused && !_mark) Build();
    Engine::GameObject* mark = _mark.Get();
    if (mark && mark->ActiveSelf() != focused) mark->SetActive(focused);
}

void FocusMark::Build() {
    Engine::GameObject& under = _under ? *_under.Get() : GetGameObject();
    const auto* button = under.GetComponent<Engine::RectTransform>();
    // With no rectangle to measure, _mark stays null and the next focused frame tries again.
    if (!button) return;
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    Engine::GameObject& bar = runtime.CreateObject("FocusMark", &under.GetTransform());
    // The bar hangs by its top edge, 6 units below the button. A button 200 wide gets a bar of 120
    // by 18, measured once at this moment.
    bar.AddComponent<Engine::RectTransform>().Place(
        {0.5f, 0.0f}, {0.0f, -kGap}, {button->LocalRect().width * kWidthShare, kHeight},
        {0.5f, 1.0f});
    auto& edge = bar.AddComponent<Engine::Image>();
    edge.SetColor(_edge);
    edge.SetRaycastTarget(false);
    Engine::GameObject& face = runtime.CreateObject("Face", &bar.GetTransform());
    // Inset by 4 on each side, the face of that bar is 112 by 10.
    face.AddComponent<Engine::RectTransform>().Stretch({kEdge, kEdge}, {-kEdge, -kEdge});
    auto& fill = face.AddComponent<Engine::Image>();
    fill.SetColor(_fill);
    fill.SetRaycastTarget(false);
    _mark = &bar;
}

}  // namespace Gorsefield
