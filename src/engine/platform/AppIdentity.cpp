/*
 * Keeps one process-wide identity behind a mutex; the setter moves a value in and the getter
 * copies it out, so no caller holds a reference into the shared state.
 */
#include "engine/platform/AppIdentity.h"

#include <mutex>
#include <utility>

namespace Engine {
namespace {

struct IdentityState {
    std::mutex mutex;
    AppIdentity identity;
};

IdentityState& State() {
    static IdentityState state;
    return state;
}

}  // namespace

void SetAppIdentity(AppIdentity identity) {
    std::lock_guard lock(State().mutex);
    State().identity = std::move(identity);
}

AppIdentity CurrentAppIdentity() {
    std::lock_guard lock(State().mutex);
    return State().identity;
}

}  // namespace Engine
