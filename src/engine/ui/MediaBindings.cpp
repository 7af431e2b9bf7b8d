/*
 * Registers setters under fixed names, so that animation tracks and localized text can change UI
 * components without knowing their types. Each setter written out here looks up its component on
 * the target object and returns whether it was there.
 */
#include "engine/ui/MediaBindings.h"

#include "engine/animation/AnimationBindings.h"
#include "engine/core/Runtime.h"
#include "engine/localization/Localization.h"
#include "engine/render/RenderBindings.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/TextLabel.h"

namespace Engine {

void EnsureMediaBindings(Runtime& runtime) {
    AnimationBindings& b = runtime.GetSubsystem<AnimationBindings>();
    // This name doubles as the mark that the work is done, so it must stay among the bindings made
    // below; without it each call would register everything again.
    if (b.FindFloat("Image.fillAmount")) return;
    EnsureRenderBindings(runtime);
    b.BindColor<Image>("Image.color", &Image::GetColor, &Image::SetColor);
    b.BindColor<TextLabel>("TextLabel.color", &TextLabel::GetColor, &TextLabel::SetColor);
    b.BindColor<RawImage>("RawImage.color", &RawImage::GetColor, &RawImage::SetColor);
    b.BindFloat("Image.fillAmount", [](GameObject& o, float v) {
        Image* i = o.GetComponent<Image>();
        if (i) i->SetFillAmount(v);
        return i != nullptr;
    });
    b.BindFloat("CanvasGroup.alpha", [](GameObject& o, float v) {
        CanvasGroup* g = o.GetComponent<CanvasGroup>();
        if (g) g->alpha = v;
        return g != nullptr;
    });
    b.BindText("Image.sprite", [](GameObject& o, const std::string& name) {
        Image* i = o.GetComponent<Image>();
        // The object is passed along with the name because the sprite is looked up on its behalf.
        if (i) i->SetSprite(SpriteByName(o, name));
        return i != nullptr;
    });
    // Shared by the animation binding and the localization hook, so both write labels the same
    // way.
    const auto setText = [](GameObject& o, const std::string& text) {
        TextLabel* t = o.GetComponent<TextLabel>();
        if (t) t->SetText(text);
        return t != nullptr;
    };
    b.BindText("TextLabel.text", setText);
    Localization& loc = runtime.GetSubsystem<Localization>();
    // A setter installed earlier is kept.
    if (!loc.GetTextSetter()) loc.SetTextSetter(setText);
}

}  // namespace Engine
