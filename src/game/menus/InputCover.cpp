#include "game/menus/InputCover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Gorsefield {

void InputCover::Cover(Engine::Transform& over) {
    // The screens, the HUDs and anything added under them later.
    for (Engine::Transform* node = &over; node->Parent(); node = node->Parent()) {
        for (Engine::Transform* sibling : node->Parent()->Children()) {
            if (sibling == node) continue;
            Engine::GameObject& o = sibling->GetGameObject();
            Engine::CanvasGroup* group = o.GetComponent<Engine::CanvasGroup>();
            if (!group) group = &o.AddComponent<Engine::CanvasGroup>();
            if (!group->interactable) continue;
            group->interactable = false;
            _covered.emplace_back(group);
        }
        if (node->Parent()->GetGameObject().GetComponent<Engine::Canvas>()) break;
    }
}

void InputCover::Uncover() {
    for (auto& group : _covered)
        if (Engine::CanvasGroup* g = group.Get()) g->interactable = true;
    _covered.clear();
}

}  // namespace Gorsefield
