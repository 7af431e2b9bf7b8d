/*
 * Turns Box2D's begin and end calls into enter, stay and exit callbacks for pairs of colliders.
 * During the step BeginContact and EndContact only record: they count touching contacts per pair
 * and store velocities and points at first touch. Deliver, run after the step, compares those
 * counts with what was already reported, calls the handlers on both sides and lets Compact drop
 * finished pairs. Handlers may destroy objects, so colliders are checked again before each side is
 * called.
 */
#include "engine/physics/ContactTracker.h"

#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine {
namespace {

// Reads the pointer that Collider2D::Attach stored in the fixture; null for a fixture made without
// one.
Collider2D* ColliderOf(b2Fixture* f) {
    return reinterpret_cast<Collider2D*>(f->GetUserData().pointer);
}

// Used while contacts begin, when the Box2D body holds the current velocity. Static bodies count
// as standing still.
Vector2 VelocityOf(const b2Fixture* f) {
    const b2Body* body = f->GetBody();
    return body->GetType() == b2_staticBody ? Vector2{}
                                            : PhysicsUnits::FromBox2D(body->GetLinearVelocity());
}

Vector2 VelocityOf(const Collider2D& c) {
    const Rigidbody2D* rb = c.AttachedRigidbody();
    return rb ? rb->Velocity() : Vector2{};
}

// Calls `call` on every component of the object that is not destroyed (disabled ones too, so a
// handler can switch itself on); stops if a handler takes the object away.
template <class F>
void CallOn(GameObject& object, F&& call) {
    // A handler may destroy the object, so this reference is tested before each use of it.
    const WeakRef<GameObject> alive(&object);
    for (std::size_t i = 0;; ++i) {
        // The size is read anew on each pass because handlers can add or remove components, which
        // would break an iterator.
        if (!alive || !object.ActiveInHierarchy() || i >= object.Components().size()) return;
        Component* c = object.Components()[i].get();
        if (!c->IsDestroyed()) call(*c);
    }
}

// The receiving collider's object, and its body's object when that is another one (the parent
// of a compound body).
template <class F>
void CallOnSide(Collider2D& self, F&& call) {
    GameObject& own = self.GetGameObject();
    // Body and object are looked up before any handler runs, since a handler may detach or destroy
    // the collider.
    Rigidbody2D* rb = self.AttachedRigidbody();
    GameObject* bodyObject = rb ? &rb->GetGameObject() : nullptr;
    const WeakRef<GameObject> bodyAlive(bodyObject);
    CallOn(own, call);
    // A body on the collider's own object was already covered by the first call and must not be
    // called twice.
    if (bodyObject && bodyObject != &own && bodyAlive) CallOn(*bodyObject, call);
}

}  // namespace

bool ContactTracker::ShouldCollide(b2Fixture* a, b2Fixture* b) {
    const Collider2D* ca = ColliderOf(a);
    const Collider2D* cb = ColliderOf(b);
    // Fixtures that belong to no collider have no layer to filter by, so they collide with
    // everything.
    if (!ca || !cb) return true;
    return layers_.Collides(ca->CachedLayer(), cb->CachedLayer());
}

// Looks a contact up by its two instance ids in ascending order, so fixture order does not matter:
// ids 12 and 7 give low 7 and high 12 either way. The trigger flag is part of the key, which keeps
// a sensor touch apart from a solid one. `keyOut` is left untouched when a fixture has no
// collider.
ContactTracker::Pair* ContactTracker::Find(b2Contact* contact, Key* keyOut) {
    const Collider2D* ca = ColliderOf(contact->GetFixtureA());
    const Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return nullptr;
    const int ia = ca->GetInstanceID();
    const int ib = cb->GetInstanceID();
    const Key key{std::min(ia, ib), std::max(ia, ib),
                  contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()};
    if (keyOut) *keyOut = key;
    const auto it = index_.find(key);
    return it == index_.end() ? nullptr : &pairs_[it->second];
}

void ContactTracker::BeginContact(b2Contact* contact) {
    Key key;
    Pair* p = Find(contact, &key);
    Collider2D* ca = ColliderOf(contact->GetFixtureA());
    Collider2D* cb = ColliderOf(contact->GetFixtureB());
    if (!ca || !cb) return;
    // Box2D may hand over the fixtures in either order; the pair's `a` is the collider with the
    // lower id.
    const bool aIsLow = ca->GetInstanceID() == key.low;
    if (!p) {
        index_.emplace(key, pairs_.size());
        p = &pairs_.emplace_back();
        p->key = key;
        p->a = aIsLow ? ca : cb;
        p->b = aIsLow ? cb : ca;
    }
    // Several Box2D contacts can join the same two colliders; the touch lasts until the count is
    // back to 0.
    ++p->touching;
    p->contact = contact;
    if (p->reported || p->pendingEnter) return;  // still the same touch
    p->pendingEnter = true;
    const Vector2 va = VelocityOf(contact->GetFixtureA());
    const Vector2 vb = VelocityOf(contact->GetFixtureB());
    // Swapped along with the colliders, so velocityA belongs to p->a.
    p->velocityA = aIsLow ? va : vb;
    p->velocityB = aIsLow ? vb : va;
    p->pointCount = 0;
    if (key.trigger) return;  // sensors have no manifold
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    // Box2D's normal points from fixture A to B; ours from the pair's b towards its a.
    const Vector2 n{wm.normal.x, wm.normal.y};
    const Vector2 towardsA = aIsLow ? -n : n;
    // Collision2D has room for two points, the most a Box2D manifold holds.
    p->pointCount = std::min(contact->GetManifold()->pointCount, 2);
    for (int i = 0; i < p->pointCount; ++i)
        p->points[i] = {PhysicsUnits::FromBox2D(wm.points[i]), towardsA};
}

void ContactTracker::EndContact(b2Contact* contact) {
    Pair* p = Find(contact, nullptr);
    if (!p) return;
    // The pair itself stays, because Deliver may still owe its handlers an enter or an exit.
    if (p->touching > 0) --p->touching;
    // Box2D may free the contact after this call, so a later stay must not read it.
    if (p->contact == contact) p->contact = nullptr;
}

// Builds the view of one side; both colliders must be alive. Points and normals are stored as seen
// from `a`, so `b` gets them reversed. With velocities (3, 0) for a and (1, 0) for b on enter, a
// receives (2, 0) and b receives (-2, 0).
Collision2D ContactTracker::MakeCollision(const Pair& pair, bool forA, Kind kind) const {
    Collider2D* self = forA ? pair.a.Get() : pair.b.Get();
    Collider2D* other = forA ? pair.b.Get() : pair.a.Get();
    Collision2D c;
    c.collider = other;
    c.otherCollider = self;
    c.rigidbody = other->AttachedRigidbody();
    c.otherRigidbody = self->AttachedRigidbody();
    c.gameObject = &other->GetGameObject();
    if (kind == Kind::Enter) {
        c.relativeVelocity =
            forA ? pair.velocityA - pair.velocityB : pair.velocityB - pair.velocityA;
    } else {
        c.relativeVelocity = VelocityOf(*self) - VelocityOf(*other);
    }
    c.contactCount = pair.pointCount;
    for (int i = 0; i < pair.pointCount; ++i) {
        c.contacts[i] = pair.points[i];
        if (!forA) c.contacts[i].normal = -c.contacts[i].normal;
    }
    return c;
}

void ContactTracker::Send(Kind kind, Pair& pair) {
    // Enter uses the points saved at first touch. Exit, or a stay whose contact is gone, reuses
    // the last ones known.
    if (kind == Kind::Stay && pair.contact) {
        // Refresh the points from the live contact.
        b2Contact* contact = pair.contact;
        b2WorldManifold wm;
        contact->GetWorldManifold(&wm);
        // The same sign rule as in BeginContact: the stored normal points towards the pair's `a`.
        const bool aIsLow = ColliderOf(contact->GetFixtureA()) == pair.a.Get();
        const Vector2 n{wm.normal.x, wm.normal.y};
        pair.pointCount = std::min(contact->GetManifold()->pointCount, 2);
        for (int i = 0; i < pair.pointCount; ++i)
            pair.points[i] = {PhysicsUnits::FromBox2D(wm.points[i]), aIsLow ? -n : n};
    }
    for (const bool forA : {true, false}) {
        // Both sides must still exist: a handler may have destroyed either.
        if (!pair.a || !pair.b) return;
        Collider2D& self = forA ? *pair.a : *pair.b;
        // Built separately for each side, so the second sees any body change made by the first
        // side's handlers.
        const Collision2D collision = MakeCollision(pair, forA, kind);
        CallOnSide(self, [&](Component& c) {
            switch (kind) {
                case Kind::Enter:
                    c.OnCollisionEnter2D(collision);
                    break;
                case Kind::Stay:
                    c.OnCollisionStay2D(collision);
                    break;
                case Kind::Exit:
                    c.OnCollisionExit2D(collision);
                    break;
            }
        });
    }
}

// Triggers know only enter and exit, and their handlers get the other collider without contact
// details.
void ContactTracker::SendTrigger(Kind kind, Pair& pair) {
    for (const bool forA : {true, false}) {
        if (!pair.a || !pair.b) return;
        Collider2D& self = forA ? *pair.a : *pair.b;
        Collider2D& other = forA ? *pair.b : *pair.a;
        CallOnSide(self, [&](Component& c) {
            if (kind == Kind::Enter) {
                c.OnTriggerEnter2D(other);
            } else {
                c.OnTriggerExit2D(other);
            }
        });
    }
}

// Sends solid enters, stays and exits, then trigger enters and exits. A pair that began and ended
// within one step has a count of 0 but a pending enter, so it gets its enter and its exit in the
// same delivery.
void ContactTracker::Deliver() {
    // Judged on how the step left things; what handlers change counts from the next delivery.
    for (Pair& p : pairs_) {
        p.touchingAtStepEnd = p.touching > 0;
        p.enteredNow = false;
    }
    // Pairs added while handlers run lie beyond this count and wait for the next delivery.
    const std::size_t n = pairs_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Pair& p = pairs_[i];
        if (p.key.trigger || !p.pendingEnter) continue;
        p.pendingEnter = false;
        p.reported = true;
        p.enteredNow = true;
        Send(Kind::Enter, p);
    }
    for (std::size_t i = 0; i < n; ++i) {
        Pair& p = pairs_[i];
        // enteredNow keeps a new touch from getting a stay in the same delivery as its enter.
        if (!p.key.trigger && p.reported && p.touchingAtStepEnd && !p.enteredNow)
            Send(Kind::Stay, p);
    }
    for (std::size_t i = 0; i < n; ++i) {
        Pair& p = pairs_[i];
        if (p.key.trigger || !p.reported || p.touchingAtStepEnd) continue;
        // Once cleared, the next BeginContact for this pair queues a new enter.
        p.reported = false;
        Send(Kind::Exit, p);
    }
    for (std::size_t i = 0; i < n; ++i) {
        Pair& p = pairs_[i];
        if (!p.key.trigger || !p.pendingEnter) continue;
        p.pendingEnter = false;
        p.reported = true;
        SendTrigger(Kind::Enter, p);
    }
    for (std::size_t i = 0; i < n; ++i) {
        Pair& p = pairs_[i];
        if (!p.key.trigger || !p.reported || p.touchingAtStepEnd) continue;
        p.reported = false;
        SendTrigger(Kind::Exit, p);
    }
    Compact();
}

// Drops pairs with no contact and no pending enter, provided the exit was delivered or a collider
// is gone and cannot receive it. If a handler ends a reported touch during delivery, the count is
// 0 but the pair is kept, so its exit goes out next time.
void ContactTracker::Compact() {
    const auto done = [](const Pair& p) {
        return p.touching == 0 && (!p.reported || !p.a || !p.b) && !p.pendingEnter;
    };
    if (std::none_of(pairs_.begin(), pairs_.end(), done)) return;
    std::erase_if(pairs_, done);
    // Erasing shifts the pairs behind the gap, so the stored positions have to be rebuilt.
    index_.clear();
    for (std::size_t i = 0; i < pairs_.size(); ++i)
        index_.emplace(pairs_[i].key, i);
}

}  // namespace Engine
