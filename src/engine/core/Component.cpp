/*
 * Passes a component's lookups to its owning object, and its enabled changes and routines to the
 * runtime reached through that object. The plain lookups need an owner; IsActiveAndEnabled,
 * SetEnabled and StartRoutine also cope without one.
 */
#include "engine/core/Component.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine {

Component::Component(const Component& other)
    : Object(other), cloner_(other.cloner_), enabled_(other.enabled_) {}

Transform& Component::GetTransform() const {
    return owner_->GetTransform();
}
const std::string& Component::Name() const {
    return owner_->Name();
}
bool Component::CompareTag(std::string_view tag) const {
    return owner_->CompareTag(tag);
}
Runtime& Component::GetRuntime() const {
    return owner_->GetRuntime();
}

bool Component::IsActiveAndEnabled() const {
    return owner_ && enabled_ && owner_->ActiveInHierarchy() && !IsDestroyed();
}

void Component::SetEnabled(bool enabled) {
    if (enabled_ == enabled) return;
    // Stored before the runtime call, so IsActiveAndEnabled already gives the new value during it.
    // On an inactive object only this flag changes.
    enabled_ = enabled;
    if (!owner_ || !owner_->ActiveInHierarchy() || IsDestroyed()) return;
    if (enabled) {
        GetRuntime().AwakeAndEnable(*this);
    } else {
        GetRuntime().Disable(*this);
    }
}

RoutineId Component::StartRoutine(Routine routine) {
    // enabled_ is not asked, so a disabled component on an active object can still start routines.
    if (!owner_ || !owner_->ActiveInHierarchy() || IsDestroyed()) {
        Log::Warning("ROUTINE - cannot start a routine on inactive object " +
                     (owner_ ? owner_->Name() : std::string("(none)")));
        return 0;
    }
    return GetRuntime().GetRoutines().Start(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) {
    GetRuntime().GetRoutines().Stop(id);
}
void Component::StopAllRoutines() {
    GetRuntime().GetRoutines().StopAllOf(this);
}

}  // namespace Engine
