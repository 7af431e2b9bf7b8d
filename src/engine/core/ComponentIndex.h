#pragma once

#include <vector>

namespace Engine {

class Component;

// Every component of one type (or derived from it), in update order, so the type searches
// (FindObjectOfType, Instance) read a short list instead of casting every component.
struct ComponentIndex {
    bool (*matches)(const Component&) = nullptr;
    std::vector<Component*> items;

    // Adds `c`, which is of the type, at its place in the order.
    void Insert(Component& c);
    // Drops components that are destroyed or whose object is, before they are freed.
    void DropDestroyed();
};

}  // namespace Engine
