#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactTracker.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Log.h"

namespace Engine {

PhysicsWorld::PhysicsWorld()
    : filteredVersion_(layers_.Version()),
      tracker_(std::make_unique<ContactTracker>(layers_)),
      world_(std::make_unique<b2World>(PhysicsUnits::ToBox2D(settings_.gravity))) {
    world_->SetContactListener(tracker_.get());
    world_->SetContactFilter(tracker_.get());
    // Forces added in FixedUpdate act over the whole step, not just its first sub-step.
    world_->SetAutoClearForces(false);
    // The world is small; a sleeping body would ignore a static collider moved into it.
    world_->SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
    // Components normally leave first; any still here must not touch the freed Box2D objects.
    for (Rigidbody2D* b : bodies_) {
        b->body_ = nullptr;
        b->world_ = nullptr;
    }
    for (Collider2D* c : colliders_) {
        c->fixture_ = nullptr;
        c->ownBody_ = nullptr;
        c->rigidbody_ = nullptr;
        c->world_ = nullptr;
    }
    world_->SetContactListener(nullptr);
    world_->SetContactFilter(nullptr);
}

bool PhysicsWorld::IsLocked() const {
    return world_->IsLocked();
}

void PhysicsWorld::RunUnlocked(const Object& owner, std::function<void()> change) {
    if (!world_->IsLocked()) {
        change();
        return;
    }
    deferred_.push_back({WeakRef<const Object>(&owner), std::move(change)});
}

void PhysicsWorld::RunDeferred() {
    while (!deferred_.empty()) {
        std::vector<Deferred> due;
        due.swap(deferred_);
        for (Deferred& d : due) {
            if (d.owner) d.change();
        }
    }
}

void PhysicsWorld::SetGravity(Vector2 gravity) {
    settings_.gravity = gravity;
    world_->SetGravity(PhysicsUnits::ToBox2D(gravity));
}

void PhysicsWorld::SetBounceThreshold(float unitsPerSecond) {
    if (!(unitsPerSecond >= 0.0f)) {
        Log::Warning("PHYSICS - bounce threshold must be 0 or more; kept " +
                     std::to_string(settings_.bounceThreshold));
        return;
    }
    settings_.bounceThreshold = unitsPerSecond;
    const float metres = PhysicsUnits::ToMetres(unitsPerSecond);
    for (Collider2D* c : colliders_) {
        if (c->fixture_) c->fixture_->SetRestitutionThreshold(metres);
    }
}

void PhysicsWorld::SetIterations(int velocity, int position) {
    if (velocity < 1 || position < 1) {
        Log::Warning("PHYSICS - solver iterations must be 1 or more; unchanged");
        return;
    }
    settings_.velocityIterations = velocity;
    settings_.positionIterations = position;
}

std::size_t PhysicsWorld::TrackedPairCount() const {
    return tracker_->PairCount();
}

void PhysicsWorld::Register(Rigidbody2D& body) {
    body.slot_ = bodies_.size();
    bodies_.push_back(&body);
}

void PhysicsWorld::Unregister(Rigidbody2D& body) {
    const std::size_t i = body.slot_;
    if (i >= bodies_.size() || bodies_[i] != &body) return;
    bodies_[i] = bodies_.back();
    bodies_[i]->slot_ = i;
    bodies_.pop_back();
}

void PhysicsWorld::Register(Collider2D& collider) {
    collider.slot_ = colliders_.size();
    colliders_.push_back(&collider);
}

void PhysicsWorld::Unregister(Collider2D& collider) {
    const std::size_t i = collider.slot_;
    if (i >= colliders_.size() || colliders_[i] != &collider) return;
    colliders_[i] = colliders_.back();
    colliders_[i]->slot_ = i;
    colliders_.pop_back();
}

void PhysicsWorld::SyncBeforeStep() {
    if (layers_.Version() != filteredVersion_) {
        filteredVersion_ = layers_.Version();
        // Re-filters touching contacts (so they end) and touches the proxies (so pairs the
        // matrix lets through again are found).
        for (Collider2D* c : colliders_) {
            if (c->fixture_) c->fixture_->Refilter();
        }
    }
    for (std::size_t i = 0; i < colliders_.size(); ++i)
        colliders_[i]->SyncBeforeStep();
    for (Rigidbody2D* b : bodies_) {
        if (b->body_ && b->TransformMoved()) b->PullFromTransform();
    }
}

void PhysicsWorld::WriteBackPoses() {
    for (Rigidbody2D* b : bodies_) {
        if (b->body_ && b->body_->GetType() != b2_staticBody) b->PushToTransform();
    }
}

void PhysicsWorld::OnFixedStep(float dt) {
    SyncBeforeStep();
    const int subSteps = PhysicsUnits::SubStepsFor(dt);
    const float h = dt / static_cast<float>(subSteps);
    for (int i = 0; i < subSteps; ++i)
        world_->Step(h, settings_.velocityIterations, settings_.positionIterations);
    world_->ClearForces();
    RunDeferred();
    WriteBackPoses();
    tracker_->Deliver();
}

}  // namespace Engine

// Box2D times every step, island and phase for its b2Profile, reading the system clock each
// time: about a tenth of a headless frame. Nothing here reads that profile and Box2D 2.4 has no
// switch for it, but the library reaches its timer through its exported symbols, so these
// definitions take their place for the whole program: the profile stays at zero and no clock
// is read. The simulation never uses the timer, so every step stays exactly the same.
b2Timer::b2Timer() {
    Reset();
}

void b2Timer::Reset() {
    m_start_sec = 0;
    m_start_usec = 0;
}

float b2Timer::GetMilliseconds() const {
    return 0.0f;
}
