#pragma once

#include "engine/math/Vector.h"

namespace Engine {

class Collider2D;
class Rigidbody2D;
class GameObject;

struct ContactPoint2D {
    Vector2 point{};   // world units
    Vector2 normal{};  // unit length, from the other collider towards this one
};

// What a collision callback receives. "collider" is always the other side, "otherCollider" the
// receiving side (the names follow the engines our designers know). The pointers stay valid for
// the whole callback.
struct Collision2D {
    Collider2D* collider = nullptr;         // the other collider
    Collider2D* otherCollider = nullptr;    // the receiving collider
    Rigidbody2D* rigidbody = nullptr;       // the other collider's body, null when static
    Rigidbody2D* otherRigidbody = nullptr;  // the receiving collider's body, null when static
    GameObject* gameObject = nullptr;       // the other collider's object (tag, layer, id)
    // Receiving body's velocity minus the other's, world units/s. On enter it is taken at first
    // touch, before the contact response; on stay and exit at the end of the step.
    Vector2 relativeVelocity{};
    int contactCount = 0;
    ContactPoint2D contacts[2]{};

    const ContactPoint2D& GetContact(int i) const { return contacts[i]; }
};

}  // namespace Engine
