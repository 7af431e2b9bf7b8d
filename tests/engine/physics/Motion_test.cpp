/*
 * Checks how bodies move under the fixed step: speed limits, tunnelling, bounce, friction, forces,
 * mass, body types, gravity and the sync between body and transform. Most tests build a fresh Rig
 * per case, set up one body, step the world a known number of times and compare with a value
 * worked out by hand. At 0.02 s a step, 50 steps make one second, which many of the expected
 * values rely on. The FixedUpdate test drives whole frames through Runtime instead.
 */
#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "PhysicsRig.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/PhysicsUnits.h"

namespace Engine::PhysicsTest {
namespace {

// Box2D alone caps a move at 2 of its metres per step; the scale and the sub-steps must let
// every velocity inside the ball's caps through untouched, at the default step and others.
TEST(Motion, VelocitiesInsideTheBallCapsSurviveAStepExactly) {
    struct Case {
        Vector2 velocity;
        float gravityScale;
        float fixedStep;
    };
    const Case cases[] = {
        {{1320.0f, 0.0f}, 0.0f, 0.02f},        {{150.0f, 37.0f}, 0.0f, 0.02f},
        {{-1320.0f, -100.0f}, 0.0f, 0.02f},    {{1320.0f, 60.0f}, 0.0f, 0.02f},
        {{1320.0f, 0.0f}, 0.0f, 1.0f / 30.0f}, {{150.0f, 37.0f}, 1.0f, 0.02f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.velocity.x << "," << c.velocity.y << " g"
                                          << c.gravityScale << " dt" << c.fixedStep);
        Rig rig;
        Rigidbody2D& ball = rig.Ball({0.0f, 500.0f});
        ball.SetGravityScale(c.gravityScale);
        ball.SetVelocity(c.velocity);
        // Steps the world directly because the step length varies by case, while Rig::Step uses
        // kStep.
        rig.world.OnFixedStep(c.fixedStep);
        const float fall = 9.81f * c.gravityScale * c.fixedStep;
        // Compared exactly, since nothing acts along x and any clamp or rescaling loss would show.
        EXPECT_EQ(ball.Velocity().x, c.velocity.x);
        if (c.gravityScale == 0.0f) {
            EXPECT_EQ(ball.Velocity().y, c.velocity.y);
        } else {
            EXPECT_NEAR(ball.Velocity().y, c.velocity.y - fall, 1e-4f);
        }
        const Vector3 p = ball.GetTransform().Position();
        EXPECT_NEAR(p.x, c.velocity.x * c.fixedStep, 1e-3f);
        // The height uses the mean speed over the step: with gravity, 37 - 0.1962 / 2 = 36.9019
        // units/s for 0.02 s gives a rise of about 0.738.
        EXPECT_NEAR(p.y, 500.0f + (c.velocity.y - fall / 2.0f) * c.fixedStep, 1e-2f);
    }
}

TEST(Motion, AFastBallNeverPassesAOneUnitGround) {
    struct Case {
        float radius;
        Vector2 velocity;
    };
    const Case cases[] = {{0.5f, {0.0f, -100.0f}},
                          {0.1f, {0.0f, -100.0f}},
                          {0.5f, {1320.0f, -100.0f}},
                          {0.1f, {1320.0f, -100.0f}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "r" << c.radius << " v" << c.velocity.x);
        Rig rig;
        // The default thickness of 1 matters: at 100 units/s a ball falls 2 units in a step,
        // enough to jump from above the slab to below it.
        rig.Ground(0.0f, 80000.0f);
        Rigidbody2D& ball = rig.Ball({0.0f, 3.0f}, c.radius);
        ball.SetVelocity(c.velocity);
        float lowest = 1e9f;
        for (int i = 0; i < 100; ++i) {
            // Gravity would push the fall beyond 100 units/s, so it is clamped again before each
            // step; sideways speed is left to the simulation.
            ball.SetVelocity({ball.Velocity().x, std::max(ball.Velocity().y, -100.0f)});
            rig.Step();
            lowest = std::min(lowest, ball.Position().y);
        }
        // The upper face is at y = 0, so a resting ball has its centre at its radius. For radius
        // 0.5 the centre may not drop to 0.45 after any step.
        EXPECT_GT(lowest, c.radius - 0.05f);
        EXPECT_NEAR(ball.Position().y, c.radius, 0.05f);  // resting on top
    }
}

TEST(Motion, BouncinessReturnsItsShareOfTheImpactSpeed) {
    struct Case {
        float bounciness;
        float impact;
        float expected;
    };
    const Case cases[] = {
        {0.0f, 20.0f, 0.0f},
        {0.5f, 20.0f, 10.0f},
        {1.0f, 20.0f, 20.0f},
        {1.0f, 0.5f, 0.0f},  // below the bounce threshold of 1 unit/s
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "b" << c.bounciness << " at " << c.impact);
        Rig rig;
        rig.Ground(0.0f);
        // The ball starts 0.02 above the ground. At 20 units/s it arrives within the first step;
        // at 0.5 units/s it covers 0.01 a step and needs about two.
        Rigidbody2D& ball = rig.Ball({0.0f, 0.52f});
        SetBounciness(ColliderOf(ball), c.bounciness);
        // Without gravity the speed after the bounce stays as it is, so it can be read many steps
        // later.
        ball.SetGravityScale(0.0f);
        ball.SetVelocity({0.0f, -c.impact});
        rig.Step(25);
        EXPECT_NEAR(ball.Velocity().y, c.expected, 0.02f * c.impact + 0.01f);
    }
}

TEST(Motion, FrictionSlowsASlidingBoxByMuTimesGravity) {
    for (const float mu : {0.0f, 0.2f, 0.5f}) {
        SCOPED_TRACE(mu);
        Rig rig;
        // Both surfaces get the same mu, because the expected slowdown uses that one value for the
        // pair.
        rig.Ground(0.0f).SetSharedMaterial({mu, 0.0f});
        GameObject& box = rig.runtime.CreateObject("Box");
        box.GetTransform().SetPosition({0.0f, 0.5f});
        box.AddComponent<BoxCollider2D>().SetSharedMaterial({mu, 0.0f});
        auto& rb = box.AddComponent<Rigidbody2D>();
        // Friction acts at the bottom face and would otherwise turn the box, so that it no longer
        // slides flat.
        rb.SetFreezeRotation(true);
        rb.SetVelocity({10.0f, 0.0f});
        rig.Step(50);
        // The final 1.0f is the second that 50 steps last. For mu 0.5 the speed is 10 - 4.905 =
        // 5.095; the formula holds because the box is still sliding at the end.
        EXPECT_NEAR(rb.Velocity().x, 10.0f - mu * 9.81f * 1.0f, 0.1f);
    }
}

// Forces given before a step act over the whole of it, not just its first sub-step.
TEST(Motion, ForcesAndTorquesActOverTheWholeStep) {
    struct Case {
        ForceMode2D mode;
        float factor;  // the step for a force, 1 for an impulse
    };
    for (const Case c : {Case{ForceMode2D::Force, kStep}, Case{ForceMode2D::Impulse, 1.0f}}) {
        Rig rig;
        Rigidbody2D& ball = rig.Ball({0.0f, 10.0f}, 0.5f);
        ColliderOf(ball).SetDensity(2.0f);
        ball.SetGravityScale(0.0f);
        ball.SetAngularDrag(0.0f);
        // Density times area: 2 * pi * 0.5 * 0.5 is about 1.571. A solid disc's inertia is half
        // the mass times the radius squared, here about 0.196.
        const float mass = 2.0f * Mathf::PI * 0.25f;
        ASSERT_NEAR(ball.Mass(), mass, 1e-4f);
        ASSERT_NEAR(ball.Inertia(), 0.5f * mass * 0.25f, 1e-4f);
        ball.AddForce({30.0f, -6.0f}, c.mode);
        ball.AddTorque(0.5f, c.mode);
        rig.Step();
        // A force of 30 adds 30 / 1.571 * 0.02, about 0.38 units/s; as an impulse it adds the full
        // 19.1.
        EXPECT_NEAR(ball.Velocity().x, 30.0f / mass * c.factor, 1e-3f);
        EXPECT_NEAR(ball.Velocity().y, -6.0f / mass * c.factor, 1e-3f);
        // Torque works in radians while AngularVelocity reports degrees, hence the conversion.
        EXPECT_NEAR(ball.AngularVelocity(), 0.5f / ball.Inertia() * c.factor * Mathf::Rad2Deg,
                    1e-2f);
        rig.Step();  // spent: nothing more is added
        EXPECT_NEAR(ball.Velocity().x, 30.0f / mass * c.factor, 1e-3f);
    }
}

TEST(Motion, SetMassKeepsTheShapeButChangesTheResponse) {
    Rig rig;
    Rigidbody2D& ball = rig.Ball({0.0f, 10.0f});
    ball.SetGravityScale(0.0f);
    ball.SetMass(4.0f);
    EXPECT_FLOAT_EQ(ball.Mass(), 4.0f);
    // Inertia scales along with the mass that was set: 0.5 * 4 * 0.25 = 0.5.
    EXPECT_NEAR(ball.Inertia(), 0.5f * 4.0f * 0.25f, 1e-4f);
    ball.AddForce({8.0f, 0.0f}, ForceMode2D::Impulse);
    // An impulse changes the velocity at once, with no step in between: 8 / 4 = 2.
    EXPECT_NEAR(ball.Velocity().x, 2.0f, 1e-5f);
    ColliderOf(ball).SetDensity(5.0f);  // a shape change keeps the mass asked for
    EXPECT_FLOAT_EQ(ball.Mass(), 4.0f);
    // Drops the mass that was set and goes back to density times area, now with density 5: about
    // 3.93.
    ball.UseAutoMass();
    EXPECT_NEAR(ball.Mass(), 5.0f * Mathf::PI * 0.25f, 1e-4f);
}

TEST(Motion, SwitchingBodyTypeKeepsOrStopsTheVelocity) {
    struct Case {
        RigidbodyType2D from;
        RigidbodyType2D to;
        bool keeps;
    };
    const Case cases[] = {{RigidbodyType2D::Dynamic, RigidbodyType2D::Kinematic, true},
                          {RigidbodyType2D::Kinematic, RigidbodyType2D::Dynamic, true},
                          {RigidbodyType2D::Dynamic, RigidbodyType2D::Static, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.to));
        Rig rig;
        Rigidbody2D& ball = rig.Ball({0.0f, 100.0f});
        ball.SetBodyType(c.from);
        ball.SetVelocity({150.0f, 37.0f});
        rig.Step();
        // Read after a step because gravity has already changed a dynamic ball's fall speed; the
        // switch is compared with this value, not with the one set above.
        const Vector2 before = ball.Velocity();
        ball.SetBodyType(c.to);
        EXPECT_EQ(ball.BodyType(), c.to);
        EXPECT_EQ(ball.Velocity(), c.keeps ? before : Vector2{});
        rig.Step();
        if (c.to == RigidbodyType2D::Kinematic) {
            EXPECT_EQ(ball.Velocity(), before);  // no gravity
        } else if (c.to == RigidbodyType2D::Dynamic) {
            EXPECT_LT(ball.Velocity().y, before.y);
        }
    }
}

TEST(Motion, TheTransformFollowsTheBodyAndTheBodyFollowsAMovedTransform) {
    Rig rig;
    Rigidbody2D& ball = rig.Ball({0.0f, 10.0f});
    ball.SetGravityScale(0.0f);
    ball.SetVelocity({50.0f, 0.0f});
    ball.SetAngularVelocity(90.0f);
    rig.Step(50);
    Transform& t = ball.GetTransform();
    EXPECT_NEAR(t.Position().x, 50.0f, 1e-3f);
    EXPECT_NEAR(t.Rotation(), 90.0f, 1e-2f);

    t.SetPosition({-20.0f, 30.0f, 7.0f});  // the game moves it: the body jumps there
    rig.Step();
    // The jump comes first and the step then moves on from there with the old velocity: 50 * 0.02
    // = 1 unit.
    EXPECT_NEAR(ball.Position().x, -20.0f + 1.0f, 1e-3f);
    EXPECT_NEAR(ball.Position().y, 30.0f, 1e-3f);
    EXPECT_FLOAT_EQ(t.Position().z, 7.0f);  // depth is the game's, never the physics'

    ball.SetPosition({5.0f, 5.0f});
    ball.SetRotation(-45.0f);
    // Setting the position on the body reaches the transform without a step.
    EXPECT_EQ(t.Position().XY(), (Vector2{5.0f, 5.0f}));
    EXPECT_NEAR(ball.Rotation(), -45.0f, 1e-4f);
    EXPECT_EQ(ball.Velocity(), (Vector2{50.0f, 0.0f}));
}

TEST(Motion, GravityComesFromTheSettingsAndTheThreeDValueIsSeparate) {
    Rig rig;
    EXPECT_EQ(Physics2D::Gravity(), (Vector2{0.0f, -9.81f}));
    EXPECT_EQ(Physics2D::Gravity3D(), (Vector3{0.0f, -9.81f, 0.0f}));
    Physics2D::SetGravity({0.0f, -30.0f});
    Physics2D::SetGravity3D({0.0f, -20.0f, 0.0f});
    Rigidbody2D& ball = rig.Ball({0.0f, 100.0f});
    ball.SetGravityScale(0.5f);
    rig.Step(50);
    // Half of -30 over one second gives -15; the 3D gravity of -20 plays no part.
    EXPECT_NEAR(ball.Velocity().y, -15.0f, 1e-3f);
    EXPECT_EQ(Physics2D::Gravity3D().y, -20.0f);
}

// FixedUpdate runs before every step, however many steps a frame holds.
TEST(Motion, EachFrameRunsItsFixedStepsWithFixedUpdateBeforeEach) {
    // Notes where the body is before each step and then sets its speed, so the list shows how the
    // calls and steps interleave.
    struct Pusher : Component {
        Rigidbody2D* rb = nullptr;
        std::vector<float> seen;
        void FixedUpdate() override {
            seen.push_back(rb->Position().x);
            rb->SetVelocity({10.0f, 0.0f});
        }
    };
    Runtime runtime;
    runtime.GetApplication().targetFrameRate = 25;  // 0.04 s: two fixed steps a frame
    GameObject& o = runtime.CreateObject("Ball");
    o.AddComponent<CircleCollider2D>();
    auto& rb = o.AddComponent<Rigidbody2D>();
    rb.SetGravityScale(0.0f);
    auto& pusher = o.AddComponent<Pusher>();
    pusher.rb = &rb;
    runtime.Step();  // first frame: starts, no time has passed
    runtime.Step();
    runtime.Step();
    // Two frames of two steps each; the first frame adds none.
    ASSERT_EQ(pusher.seen.size(), 4u);
    // Each step moves the ball 10 * 0.02 = 0.2, so the positions seen are 0, 0.2, 0.4 and 0.6. The
    // fourth step brings it to 0.8, which no FixedUpdate sees.
    for (std::size_t i = 0; i < pusher.seen.size(); ++i)
        EXPECT_NEAR(pusher.seen[i], 0.2f * static_cast<float>(i), 1e-4f);
    EXPECT_NEAR(o.GetTransform().Position().x, 0.8f, 1e-4f);
}

// Box2D's step profile reads no clock: the engine's timer stands in for the library's.
TEST(Motion, StepsReadNoClockForBox2DsProfile) {
    Rig rig;
    rig.Ground(0.0f);
    Rigidbody2D& ball = rig.Ball({0.0f, 5.0f});
    rig.Step(10);
    const b2Profile& profile = rig.world.Box2D().GetProfile();
    EXPECT_EQ(profile.step, 0.0f);
    EXPECT_EQ(profile.solve, 0.0f);
    // Shows that the steps really ran, since zero timings alone would not prove it.
    EXPECT_LT(ball.Position().y, 5.0f);
}

}  // namespace
}  // namespace Engine::PhysicsTest
