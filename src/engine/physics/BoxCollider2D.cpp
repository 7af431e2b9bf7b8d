/*
 * Builds a box fixture from a local size and works out the world box around it. A new size is
 * stored and then passed on through Rebuild, which makes a fresh fixture by way of CreateFixture.
 * Bounds reads the Transform instead of the fixture, so it also works while the shape is out of
 * the world.
 */
#include "engine/physics/BoxCollider2D.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/platform/Log.h"

namespace Engine {

void BoxCollider2D::SetSize(Vector2 size) {
    // Written as a negated "above 0" so that NaN is refused as well.
    if (!(size.x > 0.0f) || !(size.y > 0.0f)) {
        Log::Warning("BOXCOLLIDER2D - size must be above 0 on " + GetGameObject().Name() +
                     "; unchanged");
        return;
    }
    size_ = size;
    Rebuild();
}

b2Fixture* BoxCollider2D::CreateFixture(b2Body& body, const b2Transform& pose, Vector2 scale,
                                        b2FixtureDef& def) const {
    // Box2D rounds a polygon with a skin of b2_polygonRadius; shrink the core by it so the
    // surface lies where the size says (a very thin box keeps a sliver of core).
    const float skin = b2_polygonRadius;
    const float hx = PhysicsUnits::ToMetres(0.5f * size_.x * std::fabs(scale.x));
    const float hy = PhysicsUnits::ToMetres(0.5f * size_.y * std::fabs(scale.y));
    const Vector2 offset = Offset();
    // The pose holds only a rotation and a shift, so the scale has to be applied to the offset
    // first.
    const b2Vec2 centre =
        b2Mul(pose, PhysicsUnits::ToBox2D({offset.x * scale.x, offset.y * scale.y}));
    b2PolygonShape shape;
    // Half sizes under 1.25 skins, including a scale of 0, end up at the floor of a quarter skin,
    // so the polygon keeps some area.
    shape.SetAsBox(std::max(hx - skin, 0.25f * skin), std::max(hy - skin, 0.25f * skin), centre,
                   pose.q.GetAngle());
    // Box2D clones the shape while creating the fixture, so a local one is enough.
    def.shape = &shape;
    return body.CreateFixture(&def);
}

Bounds2D BoxCollider2D::Bounds() const {
    const Transform& t = GetTransform();
    const Vector2 o = Offset();
    const Vector2 h = size_ * 0.5f;
    Vector2 lo{}, hi{};
    for (int i = 0; i < 4; ++i) {
        // Bit 0 of i picks the x side and bit 1 the y side, giving all four corners. A unit box
        // turned by 45 degrees has its corners about 0.707 from the centre, so its extents grow
        // from 0.5 to 0.707.
        const Vector3 local{o.x + ((i & 1) ? h.x : -h.x), o.y + ((i & 2) ? h.y : -h.y), 0.0f};
        const Vector2 w = t.TransformPoint(local).XY();
        if (i == 0) {
            lo = hi = w;
        } else {
            lo = {std::min(lo.x, w.x), std::min(lo.y, w.y)};
            hi = {std::max(hi.x, w.x), std::max(hi.y, w.y)};
        }
    }
    return {(lo + hi) * 0.5f, (hi - lo) * 0.5f};
}

}  // namespace Engine
