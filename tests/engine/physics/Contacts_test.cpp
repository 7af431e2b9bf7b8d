#include <box2d/box2d.h>
#include <gtest/gtest.h>

#include "PhysicsRig.h"
#include "engine/physics/Physics2D.h"

namespace Engine::PhysicsTest {
namespace {

using Log = std::vector<std::string>;

TEST(Contacts, EnterOnceThenStayEveryStepThenExitOnce) {
    Rig rig;
    rig.Ground(0.0f);
    Rigidbody2D& ball = rig.Ball({0.0f, 1.0f});
    Recorder& rec = rig.Record(ball);
    int stepsTouching = 0;
    for (int i = 0; i < 30; ++i) {
        rig.Step();
        if (rec.Count("enter:Ground") == 1) ++stepsTouching;
    }
    EXPECT_EQ(rec.Count("enter:Ground"), 1);
    EXPECT_EQ(rec.Count("stay:Ground"), stepsTouching - 1);  // not on the step it entered
    EXPECT_GT(stepsTouching, 10);
    EXPECT_EQ(rec.Count("exit:Ground"), 0);

    ball.SetPosition({0.0f, 20.0f});
    rig.Step(3);
    EXPECT_EQ(rec.Count("exit:Ground"), 1);
    EXPECT_EQ(rec.Count("stay:Ground"), stepsTouching - 1);
}

// A bounce that touches and leaves inside one step still reports, and the kinds come in their
// fixed order whatever order Box2D raised them in (the trigger here began first).
TEST(Contacts, OneStepDeliversEnterExitThenTriggerEnterExitInThatOrder) {
    Rig rig;
    rig.Ground(0.0f);
    GameObject& zone = rig.runtime.CreateObject("Zone");
    zone.GetTransform().SetPosition({0.0f, 0.15f});
    zone.AddComponent<BoxCollider2D>(Vector2{4.0f, 0.3f}).SetIsTrigger(true);
    Rigidbody2D& ball = rig.Ball({0.0f, 0.6f});
    SetBounciness(ColliderOf(ball), 1.0f);
    ball.SetGravityScale(0.0f);
    ball.SetVelocity({0.0f, -100.0f});
    Recorder& rec = rig.Record(ball);
    rig.Step();
    EXPECT_EQ(rec.log,
              (Log{"enter:Ground", "exit:Ground", "trigger-enter:Zone", "trigger-exit:Zone"}));
    EXPECT_GT(ball.Velocity().y, 90.0f);
}

TEST(Contacts, ATriggerReportsEnterAndExitOnceToBothSides) {
    Rig rig;
    GameObject& zone = rig.runtime.CreateObject("Zone");
    auto& box = zone.AddComponent<BoxCollider2D>(Vector2{2.0f, 2.0f});
    box.SetIsTrigger(true);
    Recorder& zoneRec = zone.AddComponent<Recorder>();
    Rigidbody2D& ball = rig.Ball({-5.0f, 0.0f});
    ball.SetGravityScale(0.0f);
    ball.SetVelocity({20.0f, 0.0f});
    Recorder& ballRec = rig.Record(ball);
    rig.Step(60);
    EXPECT_EQ(ballRec.log, (Log{"trigger-enter:Zone", "trigger-exit:Zone"}));
    EXPECT_EQ(zoneRec.log, (Log{"trigger-enter:Ball", "trigger-exit:Ball"}));
    EXPECT_NEAR(ball.Velocity().x, 20.0f, 1e-5f);  // triggers do not push
}

// The handler runs after the step, so it reads (and may damp) the velocity of the bounce.
TEST(Contacts, AHandlerSeesAndEditsThePostBounceVelocity) {
    Rig rig;
    rig.Ground(0.0f);
    Rigidbody2D& ball = rig.Ball({0.0f, 2.0f});
    SetBounciness(ColliderOf(ball), 1.0f);
    ball.SetGravityScale(0.0f);
    ball.SetVelocity({3.0f, -50.0f});
    Recorder& rec = rig.Record(ball);
    Vector2 seen{}, relative{};
    rec.onEnter = [&](const Collision2D& c) {
        seen = ball.Velocity();
        relative = c.relativeVelocity;
        ASSERT_EQ(c.contactCount, 1);
        EXPECT_NEAR(c.GetContact(0).normal.y, 1.0f, 1e-4f);  // from the ground towards the ball
        EXPECT_NEAR(c.GetContact(0).point.y, 0.0f, 0.05f);
        ball.SetVelocity({seen.x, seen.y / 2.0f});
    };
    rig.Step(5);
    ASSERT_EQ(rec.Count("enter:Ground"), 1);
    EXPECT_NEAR(seen.y, 50.0f, 1.0f);        // after the response, not the -50 before it
    EXPECT_NEAR(relative.y, -50.0f, 1e-3f);  // the impact, taken at first touch
    EXPECT_NEAR(relative.x, 3.0f, 1e-3f);
    EXPECT_NEAR(ball.Velocity().y, seen.y / 2.0f, 1e-4f);
}

// Handlers run with the world unlocked: switching a body's type or adding bodies and shapes
// takes effect at once.
TEST(Contacts, CallbacksNeverSeeALockedWorld) {
    Rig rig;
    rig.Ground(0.0f);
    GameObject& zone = rig.runtime.CreateObject("Zone");
    zone.GetTransform().SetPosition({0.0f, 1.5f});
    zone.AddComponent<BoxCollider2D>(Vector2{4.0f, 1.0f}).SetIsTrigger(true);
    Rigidbody2D& ball = rig.Ball({0.0f, 3.0f});
    ball.SetVelocity({0.0f, -20.0f});
    Recorder& rec = rig.Record(ball);
    int calls = 0;
    rec.onAny = [&] {
        ++calls;
        EXPECT_FALSE(rig.world.IsLocked());
    };
    Rigidbody2D* added = nullptr;
    rec.onEnter = [&](const Collision2D&) {
        ball.SetBodyType(RigidbodyType2D::Kinematic);
        EXPECT_TRUE(ball.IsKinematic());
        GameObject& extra = rig.runtime.CreateObject("Extra");
        extra.GetTransform().SetPosition({10.0f, 10.0f});
        extra.AddComponent<CircleCollider2D>();
        added = &extra.AddComponent<Rigidbody2D>();
        EXPECT_NE(added->Box2DBody(), nullptr);
        EXPECT_NE(extra.GetComponent<Collider2D>()->Box2DFixture(), nullptr);
    };
    rig.Step(20);
    ASSERT_NE(added, nullptr);
    EXPECT_GE(calls, 3);                    // trigger enter, collision enter, trigger exit
    EXPECT_LT(added->Position().y, 10.0f);  // simulated from the next step
}

// A collider on a child joins its parent's body; callbacks name the child's own object and go
// to the child and to the body's object alike.
TEST(Contacts, ACompoundBodyReportsTheChildColliderWithItsTag) {
    Rig rig;
    GameObject& cart = rig.runtime.CreateObject("Cart");
    cart.SetTag("Obstacle");
    cart.GetTransform().SetPosition({10.0f, 0.0f});
    auto& cartBody = cart.AddComponent<Rigidbody2D>();
    cartBody.SetBodyType(RigidbodyType2D::Kinematic);
    cart.AddComponent<BoxCollider2D>(Vector2{4.0f, 2.0f});
    GameObject& scoop = rig.runtime.CreateObject("Scoop", &cart.GetTransform());
    scoop.SetTag("PickerFront");
    scoop.GetTransform().SetLocalPosition({-2.5f, 0.0f});
    auto& scoopBox = scoop.AddComponent<BoxCollider2D>(Vector2{1.0f, 1.0f});
    EXPECT_EQ(scoopBox.AttachedRigidbody(), &cartBody);
    Recorder& cartRec = cart.AddComponent<Recorder>();
    Recorder& scoopRec = scoop.AddComponent<Recorder>();

    Rigidbody2D& ball = rig.Ball({0.0f, 0.0f});
    ball.SetGravityScale(0.0f);
    ball.SetVelocity({30.0f, 0.0f});
    Recorder& ballRec = rig.Record(ball);
    std::string tag;
    Rigidbody2D* otherBody = nullptr;
    ballRec.onEnter = [&](const Collision2D& c) {
        tag = c.gameObject->Tag();
        otherBody = c.rigidbody;
        EXPECT_EQ(c.collider, &scoopBox);
        EXPECT_EQ(c.otherRigidbody, &ball);
    };
    rig.Step(20);
    EXPECT_EQ(tag, "PickerFront");
    EXPECT_EQ(otherBody, &cartBody);
    EXPECT_EQ(ballRec.Count("enter:Scoop"), 1);
    EXPECT_EQ(scoopRec.Count("enter:Ball"), 1);
    EXPECT_EQ(cartRec.Count("enter:Ball"), 1);  // the body's object hears its child's contact

    // Without the body the child's shape stays in the world as a static one, and rejoins.
    cartBody.SetEnabled(false);
    EXPECT_EQ(scoopBox.AttachedRigidbody(), nullptr);
    EXPECT_NE(scoopBox.Box2DFixture(), nullptr);
    cartBody.SetEnabled(true);
    EXPECT_EQ(scoopBox.AttachedRigidbody(), &cartBody);

    // A pooled cart goes out whole and comes back compound.
    const std::size_t bodies = rig.world.BodyCount();
    cart.SetActive(false);
    EXPECT_EQ(rig.world.BodyCount(), bodies - 1);
    EXPECT_EQ(scoopBox.Box2DFixture(), nullptr);
    cart.SetActive(true);
    EXPECT_EQ(scoopBox.AttachedRigidbody(), &cartBody);
    EXPECT_EQ(cartBody.Box2DBody()->GetFixtureList()->GetNext()->GetNext(), nullptr);  // two shapes
}

TEST(Contacts, DeactivatingAnObjectTakesItsCollidersOutAndReportsTheExit) {
    Rig rig;
    BoxCollider2D& ground = rig.Ground(0.0f);
    Rigidbody2D& ball = rig.Ball({0.0f, 0.5f});
    Recorder& rec = rig.Record(ball);
    rig.Step(5);
    ASSERT_EQ(rec.Count("enter:Ground"), 1);
    ground.GetGameObject().SetActive(false);
    EXPECT_EQ(ground.Box2DFixture(), nullptr);
    rig.Step(25);
    EXPECT_EQ(rec.Count("exit:Ground"), 1);
    EXPECT_LT(ball.Position().y, -0.5f);  // nothing holds it now
}

// A collider with no body follows its Transform: a ground piece moved under a falling ball.
TEST(Contacts, AStaticColliderFollowsItsTransform) {
    Rig rig;
    BoxCollider2D& ground = rig.Ground(0.0f, 10.0f, 1.0f, 100.0f);
    Rigidbody2D& ball = rig.Ball({0.0f, 3.0f});
    rig.Step(5);
    ground.GetTransform().SetPosition({0.0f, -0.5f});
    EXPECT_NEAR(ground.Bounds().Max().y, 0.0f, 1e-5f);
    EXPECT_NEAR(ground.Bounds().center.x, 0.0f, 1e-5f);
    rig.Step(100);
    EXPECT_NEAR(ball.Position().y, 0.5f, 0.05f);
}

TEST(Contacts, BoundsFollowOffsetRotationAndScale) {
    Rig rig;
    GameObject& o = rig.runtime.CreateObject("Shape");
    o.GetTransform().SetPosition({10.0f, 5.0f});
    o.GetTransform().SetRotation(90.0f);
    o.GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
    auto& box = o.AddComponent<BoxCollider2D>(Vector2{4.0f, 1.0f});
    box.SetOffset({1.0f, 0.0f});
    const Bounds2D b = box.Bounds();
    EXPECT_NEAR(b.center.x, 10.0f, 1e-4f);
    EXPECT_NEAR(b.center.y, 7.0f, 1e-4f);
    EXPECT_NEAR(b.Size().x, 2.0f, 1e-4f);
    EXPECT_NEAR(b.Size().y, 8.0f, 1e-4f);
    auto& circle = o.AddComponent<CircleCollider2D>(0.5f);
    EXPECT_NEAR(circle.Bounds().extents.x, 1.0f, 1e-5f);
}

TEST(Contacts, ACopiedObjectGetsABodyOfItsOwn) {
    Rig rig;
    Rigidbody2D& ball = rig.Ball({0.0f, 10.0f});
    ball.SetGravityScale(0.0f);
    ball.SetVelocity({5.0f, 0.0f});
    GameObject& copy = rig.runtime.Instantiate(ball.GetGameObject());
    auto* copyBody = copy.GetComponent<Rigidbody2D>();
    ASSERT_NE(copyBody, nullptr);
    EXPECT_NE(copyBody->Box2DBody(), ball.Box2DBody());
    copy.GetTransform().SetPosition({0.0f, -10.0f});  // apart, or the two would collide
    copyBody->SetVelocity({-5.0f, 0.0f});
    rig.Step(10);
    EXPECT_NEAR(ball.Position().x, 1.0f, 1e-4f);
    EXPECT_NEAR(copyBody->Position().x, -1.0f, 1e-4f);
    EXPECT_NEAR(copyBody->Position().y, -10.0f, 1e-4f);
    rig.runtime.Destroy(copy);
    rig.runtime.Step();
    EXPECT_EQ(rig.world.BodyCount(), 1u);
    EXPECT_EQ(rig.world.ColliderCount(), 1u);
}

}  // namespace
}  // namespace Engine::PhysicsTest
