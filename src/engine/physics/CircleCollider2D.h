/*
 * A round shape for the physics world, kept as one local radius that the fixture and the bounds
 * are both worked out from.
 */
#pragma once

#include "engine/physics/Collider2D.h"

namespace Engine {

class CircleCollider2D : public Collider2D {
public:
    CircleCollider2D() = default;
    explicit CircleCollider2D(float radius) : radius_(radius) {}

    float Radius() const { return radius_; }  // local units; scaled by the larger axis
    void SetRadius(float radius);
    Bounds2D Bounds() const override;

protected:
    b2Fixture* CreateFixture(b2Body& body, const b2Transform& pose, Vector2 scale,
                             b2FixtureDef& def) const override;

private:
    // Above 0 when set through SetRadius; the constructor stores its argument unchecked.
    float radius_ = 0.5f;
};

}  // namespace Engine
