#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

// The surface sits at the given size: Box2D's rounded skin is taken from inside the box.
class BoxCollider2D : public Collider2D {
public:
    BoxCollider2D() = default;
    explicit BoxCollider2D(Vector2 size) : size_(size) {}

    Vector2 Size() const { return size_; }  // local units
    void SetSize(Vector2 size);
    Bounds2D Bounds() const override;

protected:
    b2Fixture* CreateFixture(b2Body& body, const b2Transform& pose, Vector2 scale,
                             b2FixtureDef& def) const override;

private:
    Vector2 size_{1.0f, 1.0f};
};

}  // namespace Engine
