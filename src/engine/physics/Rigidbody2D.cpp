/*
 * Ties a component's settings to a Box2D body. def_ keeps them in world units and degrees, so they
 * outlast the body: CreateBody builds from def_ and DestroyBody saves the current velocities back
 * into it. Around each step PhysicsWorld calls TransformMoved and PullFromTransform to take in
 * moves made by the game, then PushToTransform to write out the simulated pose; the remembered
 * local pose tells the two apart. Steps that change the shapes' mass data end in RefreshMass,
 * which puts a mass set by hand back.
 */
#include "engine/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

using PhysicsUnits::FromBox2D;
using PhysicsUnits::kUnitsSquaredPerMetreSquared;
using PhysicsUnits::ToBox2D;

b2BodyType ToBox2DType(RigidbodyType2D type) {
    switch (type) {
        case RigidbodyType2D::Kinematic:
            return b2_kinematicBody;
        case RigidbodyType2D::Static:
            return b2_staticBody;
        case RigidbodyType2D::Dynamic:
            break;
    }
    return b2_dynamicBody;
}

}  // namespace

Rigidbody2D::Rigidbody2D(const Rigidbody2D& other) : Component(other), def_(other.def_) {}

// After OnDisable, or once the PhysicsWorld has been destroyed, world_ is null and nothing is left
// to undo.
Rigidbody2D::~Rigidbody2D() {
    if (world_) {
        DestroyBody();
        world_->Unregister(*this);
    }
}

void Rigidbody2D::OnEnable() {
    world_ = &GetGameObject().GetRuntime().GetSubsystem<PhysicsWorld>();
    world_->Register(*this);
    // Box2D cannot create bodies while its world is locked, so creation may wait until the step
    // ends and body_ can stay null for a while after enabling.
    world_->RunUnlocked(*this, [this] { CreateBody(); });
}

void Rigidbody2D::OnDisable() {
    if (!world_) return;
    DestroyBody();
    world_->Unregister(*this);
    world_ = nullptr;
}

void Rigidbody2D::CreateBody() {
    // A deferred call can arrive after OnDisable cleared world_, or after an earlier call already
    // made the body.
    if (!world_ || body_) return;
    const Transform& t = GetTransform();
    b2BodyDef bd;
    bd.type = ToBox2DType(def_.bodyType);
    bd.position = ToBox2D(t.Position().XY());
    bd.angle = t.Rotation() * Mathf::Deg2Rad;
    bd.linearVelocity = ToBox2D(def_.velocity);
    bd.angularVelocity = def_.angularVelocity * Mathf::Deg2Rad;
    bd.linearDamping = def_.drag;
    bd.angularDamping = def_.angularDrag;
    bd.gravityScale = def_.gravityScale;
    bd.fixedRotation = def_.freezeRotation;
    bd.bullet = def_.collisionDetection == CollisionDetectionMode2D::Continuous;
    bd.userData.pointer = reinterpret_cast<std::uintptr_t>(this);
    body_ = world_->Box2D().CreateBody(&bd);
    // Without this the first sync would compare the Transform with a stale pose and could pull it
    // again.
    RememberPose();
    // This body may now be the nearest one for colliders here and below.
    for (Collider2D* c : GetGameObject().GetComponentsInChildren<Collider2D>()) {
        // FindBody decides which body a collider belongs to, so one that answers to a nearer body
        // is left where it is.
        if (c->world_ && c->rigidbody_ != this && c->FindBody() == this) {
            c->Detach();
            c->Attach();
        }
    }
    // Runs after the colliders have moved over, so that their shapes count towards the mass.
    RefreshMass();
}

void Rigidbody2D::DestroyBody() {
    if (!body_) return;
    // Read while the body still exists; a later CreateBody starts from these values, so disabling
    // and enabling keeps the motion.
    def_.velocity = Velocity();
    def_.angularVelocity = AngularVelocity();
    leaving_ = true;
    // When the whole object goes, its colliders go with it; otherwise they move to the next
    // body up the chain or become static.
    const bool objectGoing = IsDestroyed() || !GetGameObject().ActiveInHierarchy();
    // Walks a copy, so changes to the world's list during the loop cannot upset it. Detaching has
    // to come before the body is destroyed, because Box2D frees the remaining fixtures along with
    // their body.
    for (Collider2D* c : std::vector<Collider2D*>(world_->colliders_)) {
        if (c->rigidbody_ != this) continue;
        c->Detach();
        if (!objectGoing && !c->IsDestroyed() && c->GetGameObject().ActiveInHierarchy())
            c->Attach();
    }
    world_->Box2D().DestroyBody(body_);
    body_ = nullptr;
    leaving_ = false;
}

void Rigidbody2D::SetBodyType(RigidbodyType2D type) {
    if (type == def_.bodyType) return;
    def_.bodyType = type;
    // def_ changes at once but the body may follow only after the step, as Box2D refuses a type
    // change while locked. Without a body, CreateBody picks the type up from def_.
    if (world_) world_->RunUnlocked(*this, [this] { ApplyType(); });
}

void Rigidbody2D::ApplyType() {
    if (!body_) return;
    const b2BodyType type = ToBox2DType(def_.bodyType);
    if (body_->GetType() == type) return;
    body_->SetType(type);
    // SetType recomputes the mass from the shapes, which drops a mass set by hand.
    RefreshMass();
}

Vector2 Rigidbody2D::Velocity() const {
    return body_ ? FromBox2D(body_->GetLinearVelocity()) : def_.velocity;
}

void Rigidbody2D::SetVelocity(Vector2 velocity) {
    def_.velocity = velocity;
    if (body_) body_->SetLinearVelocity(ToBox2D(velocity));
}

float Rigidbody2D::AngularVelocity() const {
    return body_ ? body_->GetAngularVelocity() * Mathf::Rad2Deg : def_.angularVelocity;
}

void Rigidbody2D::SetAngularVelocity(float degreesPerSecond) {
    def_.angularVelocity = degreesPerSecond;
    if (body_) body_->SetAngularVelocity(degreesPerSecond * Mathf::Deg2Rad);
}

void Rigidbody2D::SetDrag(float drag) {
    // Negative damping would speed the body up, so it is clamped to 0.
    def_.drag = std::max(0.0f, drag);
    if (body_) body_->SetLinearDamping(def_.drag);
}

void Rigidbody2D::SetAngularDrag(float drag) {
    def_.angularDrag = std::max(0.0f, drag);
    if (body_) body_->SetAngularDamping(def_.angularDrag);
}

void Rigidbody2D::SetGravityScale(float scale) {
    def_.gravityScale = scale;
    if (body_) body_->SetGravityScale(scale);
}

void Rigidbody2D::SetFreezeRotation(bool freeze) {
    def_.freezeRotation = freeze;
    if (!body_) return;
    body_->SetFixedRotation(freeze);
    // SetFixedRotation also resets the mass data when the flag changes.
    RefreshMass();
}

void Rigidbody2D::SetCollisionDetection(CollisionDetectionMode2D mode) {
    def_.collisionDetection = mode;
    if (body_) body_->SetBullet(mode == CollisionDetectionMode2D::Continuous);
}

Vector2 Rigidbody2D::Position() const {
    return body_ ? FromBox2D(body_->GetPosition()) : GetTransform().Position().XY();
}

void Rigidbody2D::SetPosition(Vector2 position) {
    Transform& t = GetTransform();
    t.SetPosition({position.x, position.y, t.Position().z});
    if (!body_) return;
    body_->SetTransform(ToBox2D(position), body_->GetAngle());
    // Both sides now agree, so the next sync does not take this for a move of the Transform.
    RememberPose();
}

float Rigidbody2D::Rotation() const {
    return body_ ? body_->GetAngle() * Mathf::Rad2Deg : GetTransform().Rotation();
}

void Rigidbody2D::SetRotation(float degrees) {
    GetTransform().SetRotation(degrees);
    if (!body_) return;
    body_->SetTransform(body_->GetPosition(), degrees * Mathf::Deg2Rad);
    RememberPose();
}

float Rigidbody2D::Mass() const {
    // A mass set by hand is reported for every body type, even with no body present.
    if (def_.mass) return *def_.mass;
    if (!body_) return 0.0f;
    if (body_->GetType() == b2_dynamicBody) return body_->GetMass();
    float sum = 0.0f;  // Box2D gives non-dynamic bodies no mass; report what the shapes weigh
    for (const b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext()) {
        b2MassData md;
        f->GetMassData(&md);
        sum += md.mass;
    }
    return sum;
}

void Rigidbody2D::SetMass(float mass) {
    // Written as a negated test so that NaN is refused too.
    if (!(mass > 0.0f)) {
        Log::Warning("RIGIDBODY2D - mass must be above 0 on " + GetGameObject().Name() +
                     "; unchanged");
        return;
    }
    def_.mass = mass;
    RefreshMass();
}

float Rigidbody2D::Inertia() const {
    if (!body_) return 0.0f;
    const b2Vec2 c = body_->GetLocalCenter();
    // Box2D reports inertia about the body's origin; subtracting mass times the squared centre
    // distance moves it to the centre of mass.
    const float aboutCentre = body_->GetInertia() - body_->GetMass() * b2Dot(c, c);
    return aboutCentre * kUnitsSquaredPerMetreSquared;
}

void Rigidbody2D::RefreshMass() {
    if (!body_ || body_->GetType() != b2_dynamicBody) return;
    // Starts again from the current shapes, so the scaling below never builds on an earlier
    // override.
    body_->ResetMassData();
    if (!def_.mass) return;
    // Keep the shapes' centre and spread, scaled to the mass asked for.
    b2MassData md;
    body_->GetMassData(&md);
    const float cc = b2Dot(md.center, md.center);
    const float aboutCentre = md.I - md.mass * cc;
    const float m = *def_.mass;
    // Shapes of mass 2 with centre distance 1 and I = 5 have 3 about the centre; asking for mass 4
    // scales that to 6, and moving back to the origin gives 6 + 4 = 10. A massless body gets 0
    // instead of a division by zero.
    const float scaled = md.mass > 0.0f ? aboutCentre * (m / md.mass) : 0.0f;
    md.mass = m;
    md.I = scaled + m * cc;
    body_->SetMassData(&md);
}

void Rigidbody2D::AddForce(Vector2 force, ForceMode2D mode) {
    if (!body_) return;
    if (mode == ForceMode2D::Force) {
        // Mass is the same in both unit systems, so force scales with length alone: 8 becomes 2.
        // It acts through all sub-steps, since PhysicsWorld clears forces only after the last one.
        body_->ApplyForceToCenter(ToBox2D(force), true);
    } else {
        body_->ApplyLinearImpulseToCenter(ToBox2D(force), true);
    }
}

void Rigidbody2D::AddTorque(float torque, ForceMode2D mode) {
    if (!body_) return;
    // Torque carries length squared, so 32 becomes 2.
    const float t = torque / kUnitsSquaredPerMetreSquared;
    if (mode == ForceMode2D::Force) {
        body_->ApplyTorque(t, true);
    } else {
        body_->ApplyAngularImpulse(t, true);
    }
}

void Rigidbody2D::RememberPose() {
    const Transform& t = GetTransform();
    syncedPosition_ = t.LocalPosition().XY();
    syncedRotation_ = t.LocalRotation();
}

bool Rigidbody2D::TransformMoved() const {
    const Transform& t = GetTransform();
    const Vector3 p = t.LocalPosition();
    // The comparison is exact and leaves out z, which the 2D body does not have. Local values are
    // used, so moving a parent does not count.
    return p.x != syncedPosition_.x || p.y != syncedPosition_.y ||
           t.LocalRotation() != syncedRotation_;
}

void Rigidbody2D::PullFromTransform() {
    const Transform& t = GetTransform();
    body_->SetTransform(ToBox2D(t.Position().XY()), t.Rotation() * Mathf::Deg2Rad);
    RememberPose();
}

void Rigidbody2D::PushToTransform() {
    Transform& t = GetTransform();
    const Vector2 p = FromBox2D(body_->GetPosition());
    // Keeps the Transform's own z, since Box2D has none to give.
    t.SetPosition({p.x, p.y, t.Position().z});
    t.SetRotation(body_->GetAngle() * Mathf::Rad2Deg);
    // Remembers what the Transform now holds rather than what was written, so rounding in the
    // conversion is not mistaken for a move by the game.
    RememberPose();
}

}  // namespace Engine
