#pragma once

#include <cstddef>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"
#include "engine/physics/Bounds2D.h"
#include "engine/physics/PhysicsMaterial2D.h"

class b2Body;
class b2Fixture;
struct b2FixtureDef;
struct b2Transform;

namespace Engine {

class PhysicsWorld;
class Rigidbody2D;

// A shape on an object. It joins the nearest enabled Rigidbody2D on its object or an ancestor
// (a compound body keeps each collider's own object, tag and layer in callbacks); with no body
// anywhere up the chain it is static and follows its Transform when the game moves it.
// Deactivating the object or disabling the component takes the shape out of the world. A shape
// on a body is placed and scaled within the body when it joins: after moving or reparenting it
// there, disable and enable it.
class Collider2D : public Component {
public:
    Collider2D() = default;
    Collider2D(const Collider2D& other);  // copies the settings, not the shape in the world
    ~Collider2D() override;

    bool IsTrigger() const { return isTrigger_; }
    void SetIsTrigger(bool trigger);
    Vector2 Offset() const { return offset_; }  // in the object's local units
    void SetOffset(Vector2 offset);
    const PhysicsMaterial2D& SharedMaterial() const { return material_; }
    void SetSharedMaterial(const PhysicsMaterial2D& material);
    float Density() const { return density_; }  // mass per world unit²
    void SetDensity(float density);

    // The body this collider is part of; null when it is static.
    Rigidbody2D* AttachedRigidbody() const { return rigidbody_; }
    // World-space box around the shape as it is now (from the Transform).
    virtual Bounds2D Bounds() const = 0;

    b2Fixture* Box2DFixture() const { return fixture_; }
    int CachedLayer() const { return layer_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

    // Adds the shape, placed by `pose` (metres and radians in the body's frame) and scaled by the
    // object's lossy scale, to the definition and creates the fixture on `body`.
    virtual b2Fixture* CreateFixture(b2Body& body, const b2Transform& pose, Vector2 scale,
                                     b2FixtureDef& def) const = 0;
    // After a size change: rebuild the shape if it is in the world.
    void Rebuild();

private:
    friend class PhysicsWorld;
    friend class Rigidbody2D;

    Rigidbody2D* FindBody() const;
    void Attach();
    // Removes the shape (and its own static body); the collider stays registered.
    void Detach();
    // Per step, before the simulation: layer changes, and static shapes following the object.
    void SyncBeforeStep();

    Vector2 offset_{};
    PhysicsMaterial2D material_{};
    float density_ = 1.0f;
    bool isTrigger_ = false;

    PhysicsWorld* world_ = nullptr;
    Rigidbody2D* rigidbody_ = nullptr;
    b2Body* ownBody_ = nullptr;  // the static body of a collider with no Rigidbody2D
    b2Fixture* fixture_ = nullptr;
    int layer_ = 0;         // the layer the filter uses, always valid
    int seenLayer_ = 0;     // the object's layer as last read, maybe out of range
    std::size_t slot_ = 0;  // index in the world's list of colliders
    // World pose and scale of a static collider as last placed.
    Vector2 placedPosition_{};
    float placedRotation_ = 0.0f;
    Vector2 placedScale_{1.0f, 1.0f};
};

}  // namespace Engine
