/*
 * Switches input off through the interactable flag of canvas groups, keeping one shared list of
 * the groups it changed, from which Uncover undoes the work of both Cover and CoverChildren.
 */
#include "game/menus/InputCover.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace Gorsefield {

void InputCover::Lock(Engine::Transform& node) {
    Engine::GameObject& o = node.GetGameObject();
    Engine::CanvasGroup* group = o.GetComponent<Engine::CanvasGroup>();
    if (!group) group = &o.AddComponent<Engine::CanvasGroup>();
    // A group that is already off is not recorded, so Uncover leaves it off and covering twice
    // adds no duplicates.
    if (!group->interactable) return;
    group->interactable = false;
    _covered.emplace_back(group);
}

void InputCover::Cover(Engine::Transform& over) {
    // The screens, the HUDs and anything added under them later.
    for (Engine::Transform* node = &over; node->Parent(); node = node->Parent()) {
        for (Engine::Transform* sibling : node->Parent()->Children())
            if (sibling != node) Lock(*sibling);
        // Tested after the siblings are locked, so the canvas's direct children are covered but
        // its own siblings are not.
        if (node->Parent()->GetGameObject().GetComponent<Engine::Canvas>()) break;
    }
}

void InputCover::CoverChildren(Engine::Transform& root) {
    for (Engine::Transform* child : root.Children())
        Lock(*child);
}

void InputCover::Uncover() {
    for (auto& group : _covered)
        if (Engine::CanvasGroup* g = group.Get()) g->interactable = true;
    _covered.clear();
}

}  // namespace Gorsefield
