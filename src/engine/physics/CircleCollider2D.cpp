/*
 * Builds a circle fixture from a local radius and works out its world box. Both apply the larger
 * absolute axis scale, since a circle cannot be stretched into an ellipse. A new radius reaches
 * the world through Rebuild.
 */
#include "engine/physics/CircleCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {
constexpr float kMinRadius = 0.001f;  // world units; Box2D needs a real circle
}  // namespace

void CircleCollider2D::SetRadius(float radius) {
    // The negated test refuses NaN too.
    if (!(radius > 0.0f)) {
        Log::Warning("CIRCLECOLLIDER2D - radius must be above 0 on " + GetGameObject().Name() +
                     "; unchanged");
        return;
    }
    radius_ = radius;
    Rebuild();
}

b2Fixture* CircleCollider2D::CreateFixture(b2Body& body, const b2Transform& pose, Vector2 scale,
                                           b2FixtureDef& def) const {
    const Vector2 offset = Offset();
    b2CircleShape shape;
    shape.m_p = b2Mul(pose, PhysicsUnits::ToBox2D({offset.x * scale.x, offset.y * scale.y}));
    // A mirrored object has a negative scale, hence fabs: radius 0.5 at scale (2, -3) gives 1.5.
    const float r = radius_ * std::max(std::fabs(scale.x), std::fabs(scale.y));
    // The floor is applied in world units, before the conversion to metres; it covers an object
    // scaled to 0.
    shape.m_radius = PhysicsUnits::ToMetres(std::max(r, kMinRadius));
    def.shape = &shape;
    return body.CreateFixture(&def);
}

Bounds2D CircleCollider2D::Bounds() const {
    const Transform& t = GetTransform();
    const Vector3 lossy = t.LossyScale();
    const float r = radius_ * std::max(std::fabs(lossy.x), std::fabs(lossy.y));
    return {t.TransformPoint(Offset()).XY(), {r, r}};
}

}  // namespace Engine
