/*
 * Ties a collider's life to its Box2D fixture. Enabling registers it with the PhysicsWorld and
 * attaches the shape, either to the nearest usable Rigidbody2D or to a static body of its own;
 * disabling or destroying undoes both. Setters either change the live fixture in place or go
 * through Rebuild, which detaches and attaches again. Before each step SyncBeforeStep picks up
 * layer changes and moves static shapes after their Transform.
 */
#include "engine/physics/Collider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

using PhysicsUnits::ToBox2D;

// Turns counter-clockwise for positive degrees: (1, 0) by 90 gives (0, 1).
Vector2 Rotate(Vector2 v, float degrees) {
    const float r = degrees * Mathf::Deg2Rad;
    const float c = std::cos(r);
    const float s = std::sin(r);
    return {v.x * c - v.y * s, v.x * s + v.y * c};
}

}  // namespace

// The world pointers stay null in the copy. Sharing them would leave two colliders destroying the
// same fixture.
Collider2D::Collider2D(const Collider2D& other)
    : Component(other),
      offset_(other.offset_),
      material_(other.material_),
      density_(other.density_),
      isTrigger_(other.isTrigger_) {}

Collider2D::~Collider2D() {
    // OnDisable clears world_, so a collider that was disabled first is not unregistered twice.
    if (world_) {
        Detach();
        world_->Unregister(*this);
    }
}

void Collider2D::OnEnable() {
    world_ = &GetGameObject().GetRuntime().GetSubsystem<PhysicsWorld>();
    world_->Register(*this);
    // Box2D does not create bodies or fixtures while its world is locked, so the attach goes
    // through RunUnlocked.
    world_->RunUnlocked(*this, [this] { Attach(); });
}

void Collider2D::OnDisable() {
    if (!world_) return;
    Detach();
    world_->Unregister(*this);
    world_ = nullptr;
}

void Collider2D::SetIsTrigger(bool trigger) {
    if (trigger == isTrigger_) return;
    isTrigger_ = trigger;
    Rebuild();  // a trigger's contacts are tracked apart from solid ones, so start them afresh
}

void Collider2D::SetOffset(Vector2 offset) {
    offset_ = offset;
    Rebuild();
}

void Collider2D::SetSharedMaterial(const PhysicsMaterial2D& material) {
    material_ = material;
    // With no fixture the stored value is enough, because Attach reads it when it makes one.
    if (!fixture_) return;
    fixture_->SetFriction(material.friction);
    fixture_->SetRestitution(material.bounciness);
    // Touching contacts mixed the old values when they began.
    for (b2ContactEdge* e = fixture_->GetBody()->GetContactList(); e; e = e->next) {
        // The list covers the whole body, which may carry fixtures of other colliders; only this
        // one's contacts are mixed again.
        b2Contact* c = e->contact;
        if (c->GetFixtureA() == fixture_ || c->GetFixtureB() == fixture_) {
            c->ResetFriction();
            c->ResetRestitution();
        }
    }
}

void Collider2D::SetDensity(float density) {
    if (!(density > 0.0f)) {
        Log::Warning("COLLIDER2D - density must be above 0 on " + GetGameObject().Name() +
                     "; unchanged");
        return;
    }
    density_ = density;
    if (!fixture_) return;
    // Density is kept per world unit² but Box2D wants it per square metre.
    fixture_->SetDensity(density * PhysicsUnits::kUnitsSquaredPerMetreSquared);
    // Box2D does not recompute a body's mass when a fixture's density changes.
    if (rigidbody_) rigidbody_->RefreshMass();
}

// Searches from the collider's own object upwards, so the nearest body wins. One without a Box2D
// body, or marked as leaving, is passed over and the search goes on to the ancestors.
Rigidbody2D* Collider2D::FindBody() const {
    for (const Transform* t = &GetTransform(); t; t = t->Parent()) {
        const GameObject& o = t->GetGameObject();
        // Most objects have no body: the remembered look-up says so without a list.
        if (!o.GetComponent<Rigidbody2D>()) continue;
        for (Rigidbody2D* rb : o.GetComponents<Rigidbody2D>()) {
            if (rb->body_ && !rb->leaving_) return rb;
        }
    }
    return nullptr;
}

void Collider2D::Rebuild() {
    // A collider outside the world needs no work here: its next Attach uses the new settings.
    if (!fixture_ || !world_) return;
    Detach();
    world_->RunUnlocked(*this, [this] { Attach(); });
}

void Collider2D::Attach() {
    // These checks make a repeated or late call do nothing, for example after the collider was
    // disabled.
    if (!world_ || fixture_ || IsDestroyed()) return;
    // The raw layer is kept beside the effective one: layer 40 is remembered as 40 but filtered as
    // 0.
    seenLayer_ = GetGameObject().Layer();
    layer_ = LayerTable::IsValid(seenLayer_) ? seenLayer_ : 0;

    const Transform& t = GetTransform();
    const Vector2 position = t.Position().XY();
    const float rotation = t.Rotation();
    const Vector3 lossy = t.LossyScale();
    const Vector2 scale{lossy.x, lossy.y};

    b2Body* body = nullptr;
    b2Transform pose;
    pose.SetIdentity();
    Rigidbody2D* rb = FindBody();
    if (rb) {
        // Placed in the body's frame, which is its object's position and rotation.
        const Transform& bt = rb->GetTransform();
        const float bodyRotation = bt.Rotation();
        // With the body at (10, 0) turned by 90 degrees and the collider at (10, 2), the
        // difference (0, 2) turned by -90 gives (2, 0) in the body's frame.
        const Vector2 local = Rotate(position - bt.Position().XY(), -bodyRotation);
        pose.Set(ToBox2D(local), (rotation - bodyRotation) * Mathf::Deg2Rad);
        body = rb->body_;
    } else {
        // Here the body itself carries position and rotation, so the pose stays the identity.
        b2BodyDef bd;
        bd.type = b2_staticBody;
        bd.position = ToBox2D(position);
        bd.angle = rotation * Mathf::Deg2Rad;
        ownBody_ = world_->Box2D().CreateBody(&bd);
        body = ownBody_;
        // Remembered so that SyncBeforeStep can tell when the object has moved or changed scale.
        placedPosition_ = position;
        placedRotation_ = rotation;
        placedScale_ = scale;
    }

    b2FixtureDef fd;
    fd.friction = material_.friction;
    fd.restitution = material_.bounciness;
    fd.restitutionThreshold = PhysicsUnits::ToMetres(world_->Settings().bounceThreshold);
    fd.density = density_ * PhysicsUnits::kUnitsSquaredPerMetreSquared;
    fd.isSensor = isTrigger_;
    // This is how ContactTracker gets from a fixture back to its collider.
    fd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    fixture_ = CreateFixture(*body, pose, scale, fd);
    rigidbody_ = rb;
    if (rb) rb->RefreshMass();
}

void Collider2D::Detach() {
    // Kept in a local because the mass can be refreshed only after the fixture is gone.
    Rigidbody2D* rb = rigidbody_;
    rigidbody_ = nullptr;
    if (fixture_) {
        // Goes before the static body, since DestroyBody would free the fixture and leave fixture_
        // dangling.
        fixture_->GetBody()->DestroyFixture(fixture_);
        fixture_ = nullptr;
    }
    if (ownBody_) {
        world_->Box2D().DestroyBody(ownBody_);
        ownBody_ = nullptr;
    }
    if (rb && rb->body_ && !rb->leaving_) rb->RefreshMass();
}

void Collider2D::SyncBeforeStep() {
    if (!fixture_) {
        // Left behind by a body that went away while this collider stayed.
        if (!IsDestroyed() && IsActiveAndEnabled()) Attach();
        return;
    }
    const int layer = GetGameObject().Layer();
    // Compared with the raw layer, so an invalid one warns once per change and not on every step.
    if (layer != seenLayer_) {
        seenLayer_ = layer;
        if (!LayerTable::IsValid(layer)) {
            Log::Warning("COLLIDER2D - " + GetGameObject().Name() + " is on layer " +
                         std::to_string(layer) + ", outside 0-31; it collides as layer 0");
        }
        const int effective = LayerTable::IsValid(layer) ? layer : 0;
        // Going from layer 40 to 41 warns again, but both count as 0 and the contacts need no new
        // filtering.
        if (effective != layer_) {
            layer_ = effective;
            fixture_->Refilter();
        }
    }
    // A shape on a Rigidbody2D moves with that body and is not placed again here.
    if (!ownBody_) return;
    const Transform& t = GetTransform();
    const Vector3 lossy = t.LossyScale();
    // Scale is built into the shape's geometry, so SetTransform cannot change it and a new fixture
    // is needed.
    if (lossy.x != placedScale_.x || lossy.y != placedScale_.y) {
        Detach();
        Attach();
        return;
    }
    const Vector2 position = t.Position().XY();
    const float rotation = t.Rotation();
    // Skipping unmoved shapes spares Box2D from updating its broad phase for them.
    if (position == placedPosition_ && rotation == placedRotation_) return;
    ownBody_->SetTransform(ToBox2D(position), rotation * Mathf::Deg2Rad);
    placedPosition_ = position;
    placedRotation_ = rotation;
}

}  // namespace Engine
