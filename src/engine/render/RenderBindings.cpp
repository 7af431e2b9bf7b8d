/*
 * Registers the sprite colour and sprite image as animation targets, and resolves a sprite name
 * through the runtime's SpriteLibrary.
 */
#include "engine/render/RenderBindings.h"

#include "engine/animation/AnimationBindings.h"
#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/SpriteRenderer.h"

namespace Engine {

Sprite SpriteByName(GameObject& o, const std::string& name) {
    const auto slash = name.rfind('/');
    SpriteLibrary& lib = o.GetRuntime().GetSubsystem<SpriteLibrary>();
    // Without a slash the name serves as both: "coin" is sprite "coin" of atlas "coin". Otherwise
    // the last slash splits, so "ui/icons/star" is "star" of "ui/icons".
    if (slash == std::string::npos) return lib.GetAtlas(name).GetSprite(name);
    return lib.GetAtlas(name.substr(0, slash)).GetSprite(name.substr(slash + 1));
}

void EnsureRenderBindings(Runtime& runtime) {
    AnimationBindings& b = runtime.GetSubsystem<AnimationBindings>();
    // This binding stands for both, so repeated calls add nothing.
    if (b.FindText("SpriteRenderer.sprite")) return;
    b.BindColor<SpriteRenderer>("SpriteRenderer.color", &SpriteRenderer::GetColor,
                                &SpriteRenderer::SetColor);
    b.BindText("SpriteRenderer.sprite", [](GameObject& o, const std::string& name) {
        SpriteRenderer* r = o.GetComponent<SpriteRenderer>();
        if (r) r->SetSprite(SpriteByName(o, name));
        return r != nullptr;
    });
}

}  // namespace Engine
