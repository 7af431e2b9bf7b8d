#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

namespace Engine {

class Component;

// The three per-frame calls a component can take part in, as bits.
enum class UpdatePass : std::uint8_t { Fixed = 1, Frame = 2, Late = 4 };
inline constexpr std::uint8_t kAllUpdatePasses = 7;

// Where a component stands in the frame's call order: its object's creation, then its own
// attachment. That is the order the runtime keeps its objects and their components in.
struct UpdateOrder {
    std::uint64_t object = 0;
    std::uint64_t component = 0;
    auto operator<=>(const UpdateOrder&) const = default;
};

// The passes whose call the component's class overrides: the base calls do nothing, so the
// runtime need not make them. Read from the object's own virtual table with GCC; any other
// compiler gets every pass called, which costs time and changes nothing else.
std::uint8_t OverriddenPasses(Component& c);

// The components that may run in one pass (started, enabled, active, overriding the call), in
// call order, so a frame visits only those and not every pooled object. Entries that stop
// qualifying are skipped at once and dropped after the pass; one added while the pass runs is
// called this pass when it comes later in the order, as a walk over every object would.
class UpdatePassList {
public:
    explicit UpdatePassList(UpdatePass pass) : bit_(static_cast<std::uint8_t>(pass)) {}

    void Add(Component& c);
    // Calls `method` on each entry that qualifies when its turn comes.
    void Run(void (Component::*method)());
    // Drops entries that no longer qualify; before components are freed, and after a pass.
    void Prune();
    std::size_t Size() const { return items_.size(); }

private:
    bool Qualifies(const Component& c) const;
    bool Takes(const Component& c) const;
    void SetListed(Component& c, bool listed) const;

    std::uint8_t bit_;
    std::vector<Component*> items_;
    std::size_t cursor_ = 0;
    bool running_ = false;
};

}  // namespace Engine
