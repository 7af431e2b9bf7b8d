/*
 * Checks layer names, layer masks and the matrix that says which layer pairs ignore each other.
 * The first two tests set values through the static Physics2D calls and read them back; the last
 * one steps a world, so that a change to the matrix or to an object's layer must show up as
 * contact callbacks in a Recorder. Layer numbers are slots, and a mask carries one bit per slot.
 */
#include <gtest/gtest.h>

#include "PhysicsRig.h"
#include "engine/physics/Physics2D.h"

namespace Engine::PhysicsTest {
namespace {

TEST(Layers, DefaultsAndNamedSlots) {
    Rig rig;
    const std::pair<const char*, int> defaults[] = {{"Default", 0},
                                                    {"TransparentFX", 1},
                                                    {"Ignore Raycast", 2},
                                                    {"Water", 4},
                                                    {"UI", 5},
                                                    {"Gameplay", -1},
                                                    {"", -1}};
    // An unregistered name and the empty name both give -1; "Gameplay" is looked up here before it
    // is registered below.
    for (const auto& [name, layer] : defaults)
        EXPECT_EQ(LayerMask::NameToLayer(name), layer) << name;

    EXPECT_TRUE(Physics2D::SetLayerName(8, "Gameplay"));
    EXPECT_TRUE(Physics2D::SetLayerName(9, "Obstacles"));
    EXPECT_EQ(LayerMask::NameToLayer("Gameplay"), 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Obstacles");
    // The unknown "Nope" adds no bit, so the mask is 256 + 512 = 768.
    EXPECT_EQ(LayerMask::GetMask({"Gameplay", "Obstacles", "Nope"}), (1u << 8) | (1u << 9));
    // Refused: out of range, or a name another slot holds.
    EXPECT_FALSE(Physics2D::SetLayerName(32, "Ground"));
    EXPECT_FALSE(Physics2D::SetLayerName(10, "Gameplay"));
    // The refused call must leave slot 10 unnamed, and an index outside the slots reads as an
    // empty name too.
    EXPECT_EQ(LayerMask::LayerToName(10), "");
    EXPECT_EQ(LayerMask::LayerToName(-1), "");
}

TEST(Layers, TheMatrixIsSymmetricAndChecked) {
    Rig rig;
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
    Physics2D::IgnoreLayerCollision(8, 9, true);
    EXPECT_TRUE(Physics2D::GetIgnoreLayerCollision(9, 8));
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 10));
    // Cleared with the arguments swapped, so both orders must reach the same entry.
    Physics2D::IgnoreLayerCollision(9, 8, false);
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 9));
    Physics2D::IgnoreLayerCollision(8, 40, true);  // logged and ignored
    EXPECT_FALSE(Physics2D::GetIgnoreLayerCollision(8, 40));
}

// Switching a layer pair off ends a contact that is already touching at the next step; on again,
// the contact comes back at the next step. Moving an object to another layer works the same.
TEST(Layers, SwitchingAPairOffEndsATouchingContactAndOnRestoresIt) {
    enum class How { Matrix, ObjectLayer };
    for (const How how : {How::Matrix, How::ObjectLayer}) {
        SCOPED_TRACE(static_cast<int>(how));
        Rig rig;
        const int gameplay = 8, obstacles = 9, other = 11;
        Physics2D::SetLayerName(gameplay, "Gameplay");
        Physics2D::SetLayerName(obstacles, "Obstacles");
        // Prepares the ObjectLayer case: moving the ball to this layer is what cuts it off from
        // the cart.
        Physics2D::IgnoreLayerCollision(other, obstacles, true);
        BoxCollider2D& cart = rig.Ground(0.0f, 4.0f, 2.0f, 0.0f, "Cart");
        cart.GetGameObject().SetLayer(obstacles);
        Rigidbody2D& ball = rig.Ball({0.0f, 0.49f});  // touching, within Box2D's slop
        ball.GetGameObject().SetLayer(gameplay);
        ball.SetGravityScale(0.0f);
        Recorder& rec = rig.Record(ball);
        rig.Step(3);
        ASSERT_EQ(rec.Count("enter:Cart"), 1);
        // Taken as a baseline, so the later checks count just the stays added after the switch.
        const int staysBefore = rec.Count("stay:Cart");

        if (how == How::Matrix) {
            Physics2D::IgnoreLayerCollision(gameplay, obstacles, true);
        } else {
            ball.GetGameObject().SetLayer(other);
        }
        rig.Step();
        EXPECT_EQ(rec.Count("exit:Cart"), 1);
        rig.Step(3);
        EXPECT_EQ(rec.Count("stay:Cart"), staysBefore);

        if (how == How::Matrix) {
            Physics2D::IgnoreLayerCollision(gameplay, obstacles, false);
        } else {
            ball.GetGameObject().SetLayer(gameplay);
        }
        rig.Step();
        EXPECT_EQ(rec.Count("enter:Cart"), 2);
        rig.Step(2);
        // The step that restores the contact logs an enter; the two after it log one stay each.
        EXPECT_EQ(rec.Count("stay:Cart"), staysBefore + 2);
    }
}

}  // namespace
}  // namespace Engine::PhysicsTest
