/*
 * Keeps the components that one update pass calls, sorted by order_, and works out which passes a
 * component's class takes part in. Add inserts in order, Run walks the list and calls the method,
 * and Prune packs it afterwards. The walk's position is a member, so Add and Prune can shift it
 * when a called method reaches them in mid-pass. The bit in listed_ mirrors membership of this
 * list and has to change together with items_.
 */
#include "engine/core/UpdatePass.h"

#include <algorithm>

#include "engine/core/GameObject.h"

namespace Engine {

#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wpmf-conversions"
#pragma GCC diagnostic ignored "-Wpedantic"
std::uint8_t OverriddenPasses(Component& c) {
    using Call = void (*)(Component*);
    // A member pointer bound to the object gives the function its class really calls.
    const auto overrides = [&c](void (Component::*method)(), Call base, UpdatePass pass) {
        return reinterpret_cast<Call>(c.*method) != base ? static_cast<std::uint8_t>(pass) : 0;
    };
    return static_cast<std::uint8_t>(
        overrides(&Component::FixedUpdate, reinterpret_cast<Call>(&Component::FixedUpdate),
                  UpdatePass::Fixed) |
        overrides(&Component::Update, reinterpret_cast<Call>(&Component::Update),
                  UpdatePass::Frame) |
        overrides(&Component::LateUpdate, reinterpret_cast<Call>(&Component::LateUpdate),
                  UpdatePass::Late));
}
#pragma GCC diagnostic pop
#else
std::uint8_t OverriddenPasses(Component&) {
    return kAllUpdatePasses;
}
#endif

// Leaves the object's active state out, unlike Qualifies: Run skips a component on an inactive
// object, yet Prune keeps its entry, so it is called again once the object is active.
bool UpdatePassList::Takes(const Component& c) const {
    return (c.passes_ & bit_) != 0 && c.live_ && c.started_ && !c.IsDestroyed();
}

bool UpdatePassList::Qualifies(const Component& c) const {
    const GameObject& o = *c.owner_;
    return Takes(c) && !o.IsDestroyed() && o.ActiveInHierarchy();
}

void UpdatePassList::SetListed(Component& c, bool listed) const {
    c.listed_ = static_cast<std::uint8_t>(listed ? c.listed_ | bit_ : c.listed_ & ~bit_);
}

void UpdatePassList::Add(Component& c) {
    if (!c.passesKnown_) {
        c.passes_ = OverriddenPasses(c);
        c.passesKnown_ = true;
    }
    if ((c.listed_ & bit_) != 0 || !Takes(c)) return;
    const auto at = std::upper_bound(
        items_.begin(), items_.end(), c.order_,
        [](const UpdateOrder& order, const Component* item) { return order < item->order_; });
    // Taken before the insert, which may invalidate `at`. With cursor_ at 3, item 2 is running: an
    // insert at index 1 or 2 moves the cursor to 4, while one at 3 is called next.
    const auto index = static_cast<std::size_t>(at - items_.begin());
    items_.insert(at, &c);
    SetListed(c, true);
    // Behind the running pass: a walk over every object would have passed it already.
    if (running_ && index < cursor_) ++cursor_;
}

void UpdatePassList::Run(void (Component::*method)()) {
    running_ = true;
    bool stale = false;
    for (cursor_ = 0; cursor_ < items_.size();) {
        // The cursor moves on before the call, and an index survives the vector growing when the
        // method adds components.
        Component& c = *items_[cursor_++];
        if (!Qualifies(c)) {
            stale = true;
            continue;
        }
        (c.*method)();
    }
    running_ = false;
    if (stale) Prune();
}

void UpdatePassList::Prune() {
    std::size_t kept = 0;
    std::size_t keptBeforeCursor = 0;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        Component& c = *items_[i];
        if (Takes(c) && !c.owner_->IsDestroyed()) {
            // Counts the survivors already visited. With A, B, C, D, cursor_ at 3 and B dropped,
            // the cursor becomes 2 and D is still next.
            if (i < cursor_) ++keptBeforeCursor;
            items_[kept++] = &c;
        } else {
            SetListed(c, false);
        }
    }
    items_.resize(kept);
    if (running_) cursor_ = keptBeforeCursor;
}

}  // namespace Engine
