#pragma once

#include <vector>

namespace Engine {

class Component;

// Every component of one type (or derived from it), in update order, so the type searches
// (FindObjectOfType, Instance) read a short list instead of casting every component.
struct ComponentIndex {
    bool (*matches)(const Component&) = nullptr;
    std::vector<Component*> items;

    // Adds `c` at its place in the order when it is of the type.
    void Offer(Component& c);
    // Drops components that are destroyed or whose object is, before they are freed.
    void DropDestroyed();
};

}  // namespace Engine
