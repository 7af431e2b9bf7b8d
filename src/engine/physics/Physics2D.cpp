/*
 * Forwards static calls to the PhysicsWorld of the current runtime, so callers need no reference
 * to it. Reads go through World and fall back to a default-built PhysicsSettings or LayerTable
 * when there is no runtime; changes go through WorldForChange, which warns instead. Nothing is
 * cached here, so each call sees the runtime current at that moment.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Runtime.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

PhysicsWorld* World() {
    Runtime* runtime = Runtime::CurrentOrNull();
    return runtime ? &runtime->GetSubsystem<PhysicsWorld>() : nullptr;
}

// The caller must still check for null: the warning does not stop the change by itself.
PhysicsWorld* WorldForChange(const char* what) {
    PhysicsWorld* world = World();
    if (!world) Log::Warning(std::string("PHYSICS - ") + what + " with no runtime; ignored");
    return world;
}

}  // namespace

Vector2 Physics2D::Gravity() {
    const PhysicsWorld* w = World();
    return w ? w->Settings().gravity : PhysicsSettings{}.gravity;
}

void Physics2D::SetGravity(Vector2 gravity) {
    if (PhysicsWorld* w = WorldForChange("SetGravity")) w->SetGravity(gravity);
}

Vector3 Physics2D::Gravity3D() {
    const PhysicsWorld* w = World();
    return w ? w->Settings().gravity3D : PhysicsSettings{}.gravity3D;
}

void Physics2D::SetGravity3D(Vector3 gravity) {
    if (PhysicsWorld* w = WorldForChange("SetGravity3D")) w->SetGravity3D(gravity);
}

float Physics2D::BounceThreshold() {
    const PhysicsWorld* w = World();
    return w ? w->Settings().bounceThreshold : PhysicsSettings{}.bounceThreshold;
}

void Physics2D::SetBounceThreshold(float unitsPerSecond) {
    if (PhysicsWorld* w = WorldForChange("SetBounceThreshold"))
        w->SetBounceThreshold(unitsPerSecond);
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) {
    if (PhysicsWorld* w = WorldForChange("IgnoreLayerCollision"))
        w->Layers().IgnoreCollision(a, b, ignore);
}

bool Physics2D::GetIgnoreLayerCollision(int a, int b) {
    const PhysicsWorld* w = World();
    // False matches a fresh LayerTable, in which all layers collide.
    return w ? w->Layers().IsIgnored(a, b) : false;
}

bool Physics2D::SetLayerName(int layer, std::string_view name) {
    PhysicsWorld* w = WorldForChange("SetLayerName");
    return w ? w->Layers().SetName(layer, name) : false;
}

int LayerMask::NameToLayer(std::string_view name) {
    const PhysicsWorld* w = World();
    // The temporary table knows just the built-in names, so "UI" still gives 5 without a runtime.
    return w ? w->Layers().NameToLayer(name) : LayerTable{}.NameToLayer(name);
}

std::string LayerMask::LayerToName(int layer) {
    const PhysicsWorld* w = World();
    // Returning by value matters here: the temporary table and its strings are gone once this
    // statement ends.
    return w ? w->Layers().Name(layer) : LayerTable{}.Name(layer);
}

std::uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        const int layer = NameToLayer(n);
        // The check also keeps -1 out of the shift. "Water" and "UI" are layers 4 and 5 by
        // default, giving 16 | 32 = 48.
        if (layer >= 0) mask |= 1u << layer;
    }
    return mask;
}

}  // namespace Engine
