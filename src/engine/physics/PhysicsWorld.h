#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Subsystem.h"
#include "engine/physics/LayerTable.h"
#include "engine/physics/PhysicsSettings.h"

class b2World;

namespace Engine {

class Collider2D;
class ContactTracker;
class Rigidbody2D;

// The runtime's 2D world over Box2D. Each fixed step: bring Box2D up to what the game changed
// (moved transforms, layers, the collision matrix), simulate in sub-steps, write moving bodies'
// poses back to their Transforms, then deliver the contact callbacks. Components reach it
// through GetRuntime().GetSubsystem<PhysicsWorld>(); the game mostly uses the Physics2D statics.
class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;
    ~PhysicsWorld() override;

    void OnFixedStep(float dt) override;

    // True only inside Box2D's step; no game code runs then.
    bool IsLocked() const;
    // Runs `change` now, or right after the step if the world is locked. `owner` going away
    // first cancels it.
    void RunUnlocked(const Object& owner, std::function<void()> change);

    const PhysicsSettings& Settings() const { return settings_; }
    void SetGravity(Vector2 gravity);
    void SetGravity3D(Vector3 gravity) { settings_.gravity3D = gravity; }
    void SetBounceThreshold(float unitsPerSecond);
    void SetIterations(int velocity, int position);
    LayerTable& Layers() { return layers_; }
    const LayerTable& Layers() const { return layers_; }

    b2World& Box2D() { return *world_; }
    std::size_t BodyCount() const { return bodies_.size(); }
    std::size_t ColliderCount() const { return colliders_.size(); }
    std::size_t TrackedPairCount() const;

private:
    friend class Rigidbody2D;
    friend class Collider2D;

    void Register(Rigidbody2D& body);
    void Unregister(Rigidbody2D& body);
    void Register(Collider2D& collider);
    void Unregister(Collider2D& collider);
    void SyncBeforeStep();
    void WriteBackPoses();
    void RunDeferred();

    struct Deferred {
        WeakRef<const Object> owner;
        std::function<void()> change;
    };

    PhysicsSettings settings_;
    LayerTable layers_;
    std::uint32_t filteredVersion_ = 0;
    std::unique_ptr<ContactTracker> tracker_;
    std::unique_ptr<b2World> world_;
    std::vector<Rigidbody2D*> bodies_;
    std::vector<Collider2D*> colliders_;
    std::vector<Deferred> deferred_;
};

}  // namespace Engine
