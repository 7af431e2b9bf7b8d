#pragma once

#include <cstddef>
#include <optional>

#include "engine/core/Component.h"
#include "engine/math/Vector.h"

class b2Body;

namespace Engine {

class Collider2D;
class PhysicsWorld;

enum class RigidbodyType2D { Dynamic, Kinematic, Static };
enum class ForceMode2D { Force, Impulse };  // Force acts over the whole fixed step
// Continuous also sweeps against other moving bodies (Box2D's bullet); every dynamic body is
// already swept against static ones.
enum class CollisionDetectionMode2D { Discrete, Continuous };

// Every default of a body, in world units, degrees and seconds.
struct Rigidbody2DDef {
    RigidbodyType2D bodyType = RigidbodyType2D::Dynamic;
    Vector2 velocity{};
    float angularVelocity = 0.0f;  // degrees/s, counter-clockwise
    float drag = 0.0f;             // linear damping, 1/s
    float angularDrag = 0.05f;     // 1/s
    float gravityScale = 1.0f;
    bool freezeRotation = false;
    CollisionDetectionMode2D collisionDetection = CollisionDetectionMode2D::Discrete;
    std::optional<float> mass;  // unset: from the colliders' areas and densities
};

// A body simulated by the physics world. Its colliders are the Collider2D components on its
// object and on descendants that have no nearer body. After each step a moving body writes its
// pose to the Transform; when the game moves the Transform, the body jumps there before the
// next step.
class Rigidbody2D : public Component {
public:
    Rigidbody2D() = default;
    explicit Rigidbody2D(const Rigidbody2DDef& def) : def_(def) {}
    Rigidbody2D(const Rigidbody2D& other);  // copies the settings, not the simulated body
    ~Rigidbody2D() override;

    RigidbodyType2D BodyType() const { return def_.bodyType; }
    // Any time; dynamic <-> kinematic keeps the velocity, static stops the body.
    void SetBodyType(RigidbodyType2D type);
    bool IsKinematic() const { return def_.bodyType == RigidbodyType2D::Kinematic; }
    void SetIsKinematic(bool kinematic) {
        SetBodyType(kinematic ? RigidbodyType2D::Kinematic : RigidbodyType2D::Dynamic);
    }

    Vector2 Velocity() const;
    void SetVelocity(Vector2 velocity);
    float AngularVelocity() const;  // degrees/s
    void SetAngularVelocity(float degreesPerSecond);
    float Drag() const { return def_.drag; }
    void SetDrag(float drag);
    float AngularDrag() const { return def_.angularDrag; }
    void SetAngularDrag(float drag);
    float GravityScale() const { return def_.gravityScale; }
    void SetGravityScale(float scale);
    bool FreezeRotation() const { return def_.freezeRotation; }
    void SetFreezeRotation(bool freeze);
    CollisionDetectionMode2D CollisionDetection() const { return def_.collisionDetection; }
    void SetCollisionDetection(CollisionDetectionMode2D mode);

    Vector2 Position() const;
    void SetPosition(Vector2 position);  // moves the body and its Transform now
    float Rotation() const;              // degrees
    void SetRotation(float degrees);

    // Mass units; from the colliders unless set.
    float Mass() const;
    void SetMass(float mass);
    void UseAutoMass() {
        def_.mass.reset();
        RefreshMass();
    }
    float Inertia() const;  // about the centre of mass, mass * units²

    void AddForce(Vector2 force, ForceMode2D mode = ForceMode2D::Force);
    void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);

    const Rigidbody2DDef& Def() const { return def_; }
    // Null while the component is disabled.
    b2Body* Box2DBody() const { return body_; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend class PhysicsWorld;
    friend class Collider2D;

    void CreateBody();
    void DestroyBody();
    void ApplyType();
    void RefreshMass();
    // The Transform pose last written by or read into the body.
    void RememberPose();
    bool TransformMoved() const;
    void PullFromTransform();
    void PushToTransform();

    Rigidbody2DDef def_;
    PhysicsWorld* world_ = nullptr;
    b2Body* body_ = nullptr;
    bool leaving_ = false;      // colliders are moving off while the body goes away
    std::size_t slot_ = 0;      // index in the world's list of bodies
    Vector2 syncedPosition_{};  // the Transform's local pose as last synced with the body
    float syncedRotation_ = 0.0f;
};

}  // namespace Engine
