/*
 * Keeps one type's component pointers in update order: a binary search places a new one after its
 * equals, and removal leaves the rest in order without freeing components.
 */
#include "engine/core/ComponentIndex.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

void ComponentIndex::Insert(Component& c) {
    const auto at = std::upper_bound(
        items.begin(), items.end(), c.Order(),
        [](const UpdateOrder& order, const Component* item) { return order < item->Order(); });
    items.insert(at, &c);
}

void ComponentIndex::DropDestroyed() {
    std::erase_if(items, [](const Component* c) {
        return c->IsDestroyed() || c->GetGameObject().IsDestroyed();
    });
}

}  // namespace Engine
