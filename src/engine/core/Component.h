#pragma once

#include <memory>
#include <string>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/core/UpdatePass.h"

namespace Engine {

class GameObject;
class Transform;
class CloneMap;
class Runtime;
struct Collision2D;
class Collider2D;

// Behaviour attached to one game object. Lifecycle, in order: Awake (when first active),
// OnEnable, Start (before its first Update), Update / FixedUpdate / LateUpdate each frame,
// OnDisable, OnDestroy. Destroy is deferred to the end of the frame.
class Component : public Object {
public:
    Component() = default;
    // A copy keeps the settings and starts a fresh life (new id, no owner, not awake).
    Component(const Component& other);
    Component& operator=(const Component&) = delete;
    ~Component() override = default;

    GameObject& GetGameObject() const { return *owner_; }
    Transform& GetTransform() const;
    const std::string& Name() const;
    bool CompareTag(std::string_view tag) const;

    bool Enabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    bool IsActiveAndEnabled() const;

    template <class T>
    T* GetComponent() const;
    // Its place in the order of update calls.
    const UpdateOrder& Order() const { return order_; }

    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void FixedUpdate() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    // After Instantiate: repoint references into the copied tree at the copies.
    virtual void OnCloned(const CloneMap&) {}

public:
    // Contact callbacks, delivered by the physics system right after each step.
    virtual void OnCollisionEnter2D(const Collision2D&) {}
    virtual void OnCollisionStay2D(const Collision2D&) {}
    virtual void OnCollisionExit2D(const Collision2D&) {}
    virtual void OnTriggerEnter2D(Collider2D&) {}
    virtual void OnTriggerExit2D(Collider2D&) {}

private:
    friend class GameObject;
    friend class Runtime;
    friend class UpdatePassList;
    friend std::uint8_t OverriddenPasses(Component& c);
    using CloneFn = std::unique_ptr<Component> (*)(const Component&);

    Runtime& GetRuntime() const;

    GameObject* owner_ = nullptr;
    CloneFn cloner_ = nullptr;
    bool enabled_ = true;
    bool awoken_ = false;
    bool live_ = false;  // OnEnable delivered and OnDisable not yet
    bool started_ = false;
    bool pendingStart_ = false;
    std::uint8_t passes_ = 0;  // the passes its class overrides, known once it first starts
    bool passesKnown_ = false;
    std::uint8_t listed_ = 0;  // the passes whose list holds this component
    UpdateOrder order_;
};

}  // namespace Engine

#include "engine/core/GameObject.h"
