/*
 * Shared helpers for the physics tests: a Rig that owns a runtime and steps its physics world by
 * hand, and a Recorder that turns callbacks into text a test can count. A test builds bodies with
 * Ball and Ground, attaches a Recorder with Record before stepping, and then calls Step. The
 * references handed out belong to objects in the rig's runtime, so the Rig must outlive their use.
 */
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace Engine::PhysicsTest {

// Logs every physics callback its object receives as "kind:OtherObjectName".
struct Recorder : Component {
    std::vector<std::string> log;
    // Optional hooks, skipped while empty. For an enter or stay, the entry is logged first, then
    // onAny runs, then the specific hook; exits and triggers reach just onAny.
    std::function<void(const Collision2D&)> onEnter;
    std::function<void(const Collision2D&)> onStay;
    std::function<void()> onAny;

    // Matches whole entries, so "enter:Cart" does not count "trigger-enter:Cart".
    int Count(const std::string& entry) const {
        int n = 0;
        for (const auto& e : log)
            n += e == entry ? 1 : 0;
        return n;
    }
    void OnCollisionEnter2D(const Collision2D& c) override {
        Note("enter", c.gameObject->Name());
        if (onEnter) onEnter(c);
    }
    void OnCollisionStay2D(const Collision2D& c) override {
        Note("stay", c.gameObject->Name());
        if (onStay) onStay(c);
    }
    void OnCollisionExit2D(const Collision2D& c) override { Note("exit", c.gameObject->Name()); }
    void OnTriggerEnter2D(Collider2D& other) override {
        Note("trigger-enter", other.GetGameObject().Name());
    }
    void OnTriggerExit2D(Collider2D& other) override {
        Note("trigger-exit", other.GetGameObject().Name());
    }

private:
    void Note(const char* kind, const std::string& other) {
        log.push_back(std::string(kind) + ":" + other);
        if (onAny) onAny();
    }
};

inline constexpr float kStep = 0.02f;

// A runtime with its physics world, and builders for the usual bodies.
struct Rig {
    Runtime runtime;
    // Must stay below runtime: members are initialised in declaration order, and this one is
    // fetched from it.
    PhysicsWorld& world = runtime.GetSubsystem<PhysicsWorld>();

    void Step(int n = 1) {
        for (int i = 0; i < n; ++i)
            world.OnFixedStep(kStep);
    }

    // A dynamic ball of the given radius, centred at `at`, bounciness 0.
    Rigidbody2D& Ball(Vector2 at, float radius = 0.5f, const std::string& name = "Ball") {
        GameObject& o = runtime.CreateObject(name);
        o.GetTransform().SetPosition(at);
        o.AddComponent<CircleCollider2D>(radius);
        auto& rb = o.AddComponent<Rigidbody2D>();
        // Keeps spin from fading, so tests can predict the angular velocity.
        rb.SetAngularDrag(0.0f);
        return rb;
    }

    // A static box with no body; `top` is the y of its upper face.
    BoxCollider2D& Ground(float top, float width = 6000.0f, float thickness = 1.0f,
                          float centreX = 0.0f, const std::string& name = "Ground") {
        GameObject& o = runtime.CreateObject(name);
        // The tag stays "Ground" even when the caller passes another name.
        o.SetTag("Ground");
        // The transform is the box's centre: top 0 with thickness 2 puts it at y = -1.
        o.GetTransform().SetPosition({centreX, top - thickness * 0.5f});
        return o.AddComponent<BoxCollider2D>(Vector2{width, thickness});
    }

    Recorder& Record(Component& on) { return on.GetGameObject().AddComponent<Recorder>(); }
};

// The body's object must already have a collider, as those built by Ball do.
inline Collider2D& ColliderOf(Rigidbody2D& rb) {
    return *rb.GetGameObject().GetComponent<Collider2D>();
}

// Replaces the whole material, so friction becomes 0.4 unless it is passed too.
inline void SetBounciness(Collider2D& c, float bounciness, float friction = 0.4f) {
    c.SetSharedMaterial({friction, bounciness});
}

}  // namespace Engine::PhysicsTest
