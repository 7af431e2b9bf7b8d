/*
 * Checks the seven lanes, their obstacle warnings and the obstacles that cross them, by firing the
 * wave clock's events by hand. Announcing a level opens its lanes; the spawn event then chooses
 * among them, puts pooled obstacles past the right edge of the view and shows the warnings; the
 * warning-complete event sets the obstacles crossing, after which they go back to the pool. Tests
 * that need these events must fire them in that order. Expected positions are worked out from the
 * camera's world rectangle, so they hold for whatever view size the fixture sets up.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <set>

#include "engine/animation/Animator.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/course/WaveTestSupport.h"

namespace Gorsefield::Testing {
namespace {

using Tallowmere::TallowmereConstants;

struct LaneTest : WaveTest {
    const std::vector<DifficultyData> table = DefaultWaveTable();

    // An obstacle counts as in flight while it hangs below a lane. One that has finished is
    // parented to the pool again and so drops out of this list.
    std::vector<LaneObstacleController*> InFlight() {
        std::vector<LaneObstacleController*> out;
        for (Lane* lane : lanes->Lanes())
            for (auto* o : lane->GetGameObject().GetComponentsInChildren<LaneObstacleController>())
                out.push_back(o);
        return out;
    }
    // Opens lanes without starting a wave. The level indexes the table unchecked, so it must be a
    // row of the table, and the spawn event that follows should carry the same row.
    void Announce(int level) { clock->OnDifficultyIncrease.Invoke(table[level]); }
};

TEST_F(LaneTest, SevenLanesNumberedOutFromTheMiddleShareTheView) {
    const std::vector<Lane*> all = lanes->Lanes();
    ASSERT_EQ(all.size(), 7u);
    // Creation order runs outward from the middle, upper lane first, so an index is not a lane
    // number: index 2 holds lane -1.
    const std::vector<int> expected{0, 1, -1, 2, -2, 3, -3};
    const Engine::Rect view = camera->WorldRect();
    const float laneHeight = 2.0f * camera->OrthographicSize() / 7.0f;
    for (std::size_t i = 0; i < all.size(); ++i) {
        const Lane& lane = *all[i];
        EXPECT_EQ(lane.LaneNumber, expected[i]);
        EXPECT_GE(lane.LaneNumber, TallowmereConstants::BALL_MINIMUM_LANE);
        EXPECT_LE(lane.LaneNumber, TallowmereConstants::BALL_MAXIMUM_LANE);
        EXPECT_EQ(lanes->GetLane(lane.LaneNumber), &lane);
        const Engine::Rect stripe = lane.Sprite()->Bounds();
        EXPECT_NEAR(stripe.width, view.width, 1e-3);
        EXPECT_NEAR(stripe.height, laneHeight, 1e-3);
        // Lane 0 is centred on the view and the others sit whole lane heights away. Lane 3 is
        // centred 3 heights up and reaches 3.5, which is the top edge of the view.
        EXPECT_NEAR(stripe.Center().y, view.Center().y + lane.LaneNumber * laneHeight, 1e-3);
        // The stripes alternate: lanes 1, -1, 3 and -3 are faintly tinted, while 0, 2 and -2 are
        // clear.
        EXPECT_FLOAT_EQ(lane.Sprite()->GetColor().a, std::abs(lane.LaneNumber) % 2 ? 0.1f : 0.0f);
        ASSERT_TRUE(lane.Warning());
        EXPECT_FALSE(lane.Warning()->IsShowing());
    }
    EXPECT_EQ(lanes->GetLane(4), nullptr);
    // Building twice keeps the lanes there are.
    lanes->SetupLanes();
    EXPECT_EQ(lanes->Lanes().size(), 7u);
}

// Zoomed out to twice the size, the lanes still span the view and a wave still starts at its
// right edge, warning and obstacle both twice as large in the world.
TEST_F(LaneTest, LanesFollowTheCameraZoom) {
    camera->SetOrthographicSize(2.0f * camera->OrthographicSize());
    // The lanes take up the new zoom during a frame, so they are measured after this step.
    runtime->Step();
    const Engine::Rect view = camera->WorldRect();
    for (Lane* lane : lanes->Lanes()) {
        EXPECT_NEAR(lane->Sprite()->Bounds().width, view.width, 1e-2);
        EXPECT_NEAR(lane->Sprite()->Bounds().height, view.height / 7.0f, 1e-2);
    }
    Announce(4);
    clock->OnSpawnWave.Invoke(table[4]);
    for (const LanePlacement& p : lanes->LastWave()) {
        ObstacleWarning* warning = lanes->GetLane(p.LaneNumber)->Warning();
        // The warning stands 2 units in from the right edge at normal zoom, so 4 at twice the view
        // size.
        EXPECT_NEAR(warning->GetTransform().Position().x, view.XMax() - 4.0f, 1e-2);
        EXPECT_NEAR(warning->GetTransform().LossyScale().x, 2.0f, 1e-4);
    }
    for (LaneObstacleController* o : InFlight())
        EXPECT_NEAR(o->GetTransform().Position().x, view.XMax() + o->Sprite()->Bounds().width,
                    1e-2);
}

TEST_F(LaneTest, EachLevelOpensTheMiddleLanesItAsksFor) {
    const int open[] = {3, 3, 5, 5, 7, 7};
    for (int level = 0; level < 6; ++level) {
        Announce(level);
        const auto active = lanes->ActiveLanes();
        EXPECT_EQ(static_cast<int>(active.size()), open[level]) << "level " << level;
        // Integer division turns the number of open lanes into the furthest open lane: 5 / 2 is 2,
        // which opens -2 to 2.
        for (Lane* lane : lanes->Lanes())
            EXPECT_EQ(lane->IsOpen, std::abs(lane->LaneNumber) <= open[level] / 2)
                << "level " << level << " lane " << lane->LaneNumber;
    }
}

// Many waves at a level: obstacles only in its open lanes, never two in one lane, each one
// just past the right edge, its lane's warning showing what comes.
TEST_F(LaneTest, WavesUseDistinctOpenLanesAndStartPastTheRightEdge) {
    for (int level : {0, 4}) {
        Announce(level);
        const int reach = level == 0 ? 1 : 3;
        std::set<int> used;
        // One wave cannot show that every open lane gets used, so the lanes are gathered over
        // forty waves and counted afterwards.
        for (int wave = 0; wave < 40; ++wave) {
            clock->OnSpawnWave.Invoke(table[level]);
            const auto placed = lanes->LastWave();
            ASSERT_EQ(static_cast<int>(placed.size()), table[level].MaxObstacles);
            std::set<int> lanesThisWave;
            for (const LanePlacement& p : placed) {
                EXPECT_LE(std::abs(p.LaneNumber), reach);
                EXPECT_TRUE(lanesThisWave.insert(p.LaneNumber).second) << "lane used twice";
                used.insert(p.LaneNumber);
                EXPECT_TRUE(lanes->GetLane(p.LaneNumber)->Warning()->IsShowing());
            }
            const Engine::Rect view = camera->WorldRect();
            for (LaneObstacleController* o : InFlight()) {
                EXPECT_GT(o->GetTransform().Position().x, view.XMax());
                EXPECT_FALSE(o->IsMoving());
            }
            clock->OnWarningTimeComplete.Invoke();
            // A crossing takes half a second, so 0.6 brings the obstacles home before the next
            // wave. The pool does not grow, so waves that overlapped could run it dry.
            RunUntil(Engine::Time::NowPrecise() + 0.6);
            EXPECT_TRUE(InFlight().empty()) << "every crossing ends back in the pool";
        }
        // Reach 1 gives lanes -1 to 1, three in all, and reach 3 gives all seven.
        EXPECT_EQ(static_cast<int>(used.size()), 2 * reach + 1) << "level " << level;
    }
}

TEST_F(LaneTest, AnObstacleWaitsForTheWarningThenCrossesInHalfASecond) {
    Announce(0);
    clock->OnSpawnWave.Invoke(table[0]);
    ASSERT_EQ(InFlight().size(), 1u);
    LaneObstacleController* o = InFlight().front();
    const float width = o->Sprite()->Bounds().width;
    const Engine::Rect view = camera->WorldRect();
    const float y = o->GetTransform().Position().y;
    EXPECT_NEAR(o->GetTransform().Position().x, view.XMax() + width, 1e-3);
    // A whole second passes without the completion event, and the obstacle must not have moved:
    // the event starts the crossing, not the time since the spawn.
    RunUntil(Engine::Time::NowPrecise() + 1.0);
    EXPECT_NEAR(o->GetTransform().Position().x, view.XMax() + width, 1e-3) << "waits";

    clock->OnWarningTimeComplete.Invoke();
    const double start = Engine::Time::NowPrecise();
    RunUntil(start + 0.25);
    const float x = o->GetTransform().Position().x;
    // With a cubic ease-out, half the time covers 1 - 0.5 cubed = 0.875 of the way, well past the
    // centre; a linear crossing would be only about halfway.
    EXPECT_LT(x, view.Center().x) << "cubic ease-out: most of the way by half time";
    EXPECT_NEAR(o->GetTransform().Position().y, y, 1e-4);
    RunUntil(start + 0.45);
    EXPECT_TRUE(o->GetGameObject().ActiveInHierarchy());
    // The checks at 0.45 and 0.55 bracket the half-second crossing, with room for the length of a
    // frame.
    RunUntil(start + 0.55);
    EXPECT_FALSE(o->GetGameObject().ActiveInHierarchy());
    EXPECT_EQ(o->GetTransform().Parent(), &pool->PoolParent()->GetTransform());
}

TEST_F(LaneTest, WarningFlashesFasterAtEachStageAndHidesWhenTheWaveMoves) {
    Announce(0);
    clock->OnSpawnWave.Invoke(table[0]);  // a 2 s warning
    const double t0 = Engine::Time::NowPrecise();
    ObstacleWarning* warning = lanes->GetLane(lanes->LastWave().front().LaneNumber)->Warning();
    const Engine::Rect view = camera->WorldRect();
    EXPECT_NEAR(warning->GetTransform().Position().x, view.XMax() - 2.0f, 1e-3);
    // Seconds since the spawn, paired with the flash speed expected then. The speed doubles from
    // stage to stage.
    const std::pair<double, float> stages[] = {{0.3, 1.0f}, {0.9, 2.0f}, {1.6, 4.0f}};
    for (const auto& [at, speed] : stages) {
        RunUntil(t0 + at);
        EXPECT_TRUE(warning->IsShowing()) << at;
        EXPECT_FLOAT_EQ(warning->FlashSpeed(), speed) << at;
    }
    // Just past the 2 s of the warning. This test fires no completion event of its own before
    // expecting the warning to be hidden.
    RunUntil(t0 + 2.05);
    EXPECT_FALSE(warning->IsShowing());
}

TEST_F(LaneTest, EmptyPoolsGiveNoneWithAWarningAndNeverGrow) {
    std::vector<LaneObstacleController*> taken;
    // The loop ends on the null that an empty pool returns, and that last request is the one that
    // logs the warning.
    while (LaneObstacleController* o = pool->GetPooledObject(LaneObstacleType::coin))
        taken.push_back(o);
    EXPECT_EQ(taken.size(), 12u);
    EXPECT_TRUE(std::any_of(logLines.begin(), logLines.end(), [](const std::string& l) {
        return l.find("** NO POOLED OBJECTS OF TYPE: coin **") != std::string::npos;
    }));
    // A wave that finds nothing to fly leaves its lanes quiet instead of warning of nothing.
    LaneObstacleController* bird = nullptr;
    // With the coins already out, taking the birds and XP as well leaves the wave nothing to
    // place. The last bird is kept so that it can be returned below.
    while (LaneObstacleController* o = pool->GetPooledObject(LaneObstacleType::bird))
        bird = o;
    while (pool->GetPooledObject(LaneObstacleType::XP)) {
    }
    Announce(4);
    clock->OnSpawnWave.Invoke(table[4]);
    EXPECT_TRUE(lanes->LastWave().empty());
    for (Lane* lane : lanes->Lanes())
        EXPECT_FALSE(lane->Warning()->IsShowing());
    // Returning a copy twice parks it once.
    pool->ReturnPooledObject(bird);
    pool->ReturnPooledObject(bird);
    // If the second return queued the bird again, two later requests would be handed the same
    // object.
    EXPECT_EQ(pool->IdleCount(LaneObstacleType::bird), 1u);
}

// The ball flies through a parked bird: the bird plays its hit and halves its speed, and the
// ball keeps its velocity.
TEST_F(LaneTest, ABallPassingThroughPlaysHitAtHalfSpeedAndFliesOn) {
    LaneObstacleController* bird = pool->GetPooledObject(LaneObstacleType::bird);
    ASSERT_TRUE(bird);
    // Takes the bird out of the pool's hierarchy so that it can stand at the world origin, in the
    // ball's path.
    bird->GetTransform().SetParent(nullptr, true);
    bird->GetTransform().SetPosition({0, 0, 0});
    bird->Init({-100, 0}, 2.0f);
    Engine::GameObject& ball = runtime->CreateObject("GolfBall");
    ball.SetTag(TallowmereConstants::TAG_PLAYER);
    ball.GetTransform().SetPosition({-4, 0, 0});
    auto& body = ball.AddComponent<Engine::Rigidbody2D>();
    // Without gravity, a change in the ball's velocity could only come from the contact, which is
    // what the last two checks rule out.
    body.SetGravityScale(0.0f);
    ball.AddComponent<Engine::CircleCollider2D>(0.5f);
    runtime->Step();
    body.SetVelocity({20, 0});
    // At 20 units a second the ball goes from -4 to about 6, right through the bird at the origin.
    RunUntil(Engine::Time::NowPrecise() + 0.5);
    auto* animator = bird->GetComponent<Engine::Animator>();
    EXPECT_TRUE(animator->IsInState("Hit"));
    EXPECT_FLOAT_EQ(bird->Speed(), 1.0f);
    EXPECT_GT(ball.GetTransform().Position().x, 2.0f);
    EXPECT_NEAR(body.Velocity().x, 20.0f, 1e-3);
    EXPECT_NEAR(body.Velocity().y, 0.0f, 1e-3);
}

}  // namespace
}  // namespace Gorsefield::Testing
