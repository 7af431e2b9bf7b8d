// Carts and pickers: spawn rules and distances, the pool, a cart's drive and removal, picker hits
// and explosions, and the ball meeting carts through real physics.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/course/BallTestSupport.h"
#include "game/course/GameLayers.h"
#include "game/course/GolfBallController.h"
#include "game/course/ObstacleController.h"
#include "game/course/ObstacleManager.h"
#include "game/data/GolfClubData.h"
#include "game/data/PlayerLoader.h"
#include "game/data/RewardsManager.h"
#include "game/scenes/BallContent.h"
#include "game/scenes/ObstacleContent.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield::Testing {
namespace {

using Engine::Vector2;
using Tallowmere::TallowmereConstants;
// Factor in the expected spacings and boost distances below. Taking it from the game's constant
// keeps those formulas in step if the constant changes.
constexpr float kInternal = TallowmereConstants::METERS_TO_YARDS_INTERNAL;

// Keeps the view on the ball, as the camera does in the game.
struct FollowBall : Engine::Component {
    // Not owned, and set only after the component has been added, so LateUpdate has to cope with
    // null.
    Engine::Transform* ball = nullptr;
    // Runs after the frame's updates, so the view is placed from where the ball ended up in this
    // frame.
    void LateUpdate() override {
        if (!ball) return;
        // The same offset that SetUp gives the camera. The height stays at 0, so the view does not
        // rise with the ball.
        GetTransform().SetPosition({ball->Position().x + 10.0f, 0.0f, -10.0f});
    }
};

// The ball rig with a camera, a 250-power club and the obstacle manager added. The runtime owns
// the objects behind these pointers; the three counters are fed by the manager's events and start
// at zero for each test.
struct ObstacleTest : BallRig {
    PlayerManager* player = nullptr;
    RewardsManager* rewards = nullptr;
    ObstacleManager* manager = nullptr;
    Engine::Camera* camera = nullptr;
    int spawned = 0;
    int picked = 0;
    int exploded = 0;

    void SetUp() override {
        StartRig();
        player = &managers->AddComponent<PlayerManager>();
        rewards = &managers->AddComponent<RewardsManager>();
        Engine::GameObject& cam = runtime->CreateObject("MainCamera");
        cam.SetTag("MainCamera");
        camera = &cam.AddComponent<Engine::Camera>();
        camera->SetOrthographicSize(15.0f);
        // A fatal failure inside BuildBallWorld returns from that function alone; the wrapper
        // makes SetUp stop as well, before anything uses the half-built world.
        ASSERT_NO_FATAL_FAILURE(BuildBallWorld());
        BuildObstacles(*runtime, *world, groundY);
        manager = ObstacleManager::Instance();
        ASSERT_NE(manager, nullptr);
        cam.GetTransform().SetPosition({ball->GetTransform().Position().x + 10.0f, 0.0f, -10.0f});
        GolfClubData club;
        // The spacing of carts follows from this power: 250 times the factor is about 273.4, and
        // the distances expected in the tests are fractions of that.
        club.Power = 250;
        player->EquipClub(club);
        manager->OnObstacleSpawned.Listen([this](const ObstacleController&) { ++spawned; });
        // One event reports both outcomes, and its flag tells an explosion from a picker hit, so a
        // cart is counted as one or the other.
        manager->OnObstacleHit.Listen(
            [this](const ObstacleController&, bool blown) { ++(blown ? exploded : picked); });
        runtime->Step();
        game->SetGameState(GameStates::Menu);
    }

    void SetPickerLevel(int level) {
        PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::pickerFrequency)->Level = level;
    }
    // The reward is drawn at random, so this draws again until the mascot comes up, at most 100
    // times. The assertion returns from this helper only, not from the test that called it.
    void SetMascot() {
        for (int i = 0; i < 100 && rewards->ActiveReward() != RewardTypes::mascot; ++i)
            rewards->SetRandomReward();
        ASSERT_EQ(rewards->ActiveReward(), RewardTypes::mascot);
    }
    // A cart standing still at world x `x` (as the ball meets it, not driving on).
    ObstacleController& ParkedCart(float x) {
        // Needs a cart left in the pool, because an empty pool gives null and the cart is used
        // straight away.
        ObstacleController* cart = manager->PlaceObstacle(ObstacleType::cart, x);
        EXPECT_NE(cart, nullptr);
        cart->SetSpeed(0.0f);
        return *cart;
    }
    // Picker hits are reported with the id of the cart's picker child, explosions with the id of
    // the cart itself, so tests must not swap the two. Gives -1 when no child carries the picker
    // tag.
    static int PickerId(const ObstacleController& cart) {
        const Engine::Transform& t = cart.GetTransform();
        for (int i = 0; i < t.ChildCount(); ++i)
            if (t.GetChild(i)->GetGameObject().CompareTag(TallowmereConstants::TAG_PICKER))
                return t.GetChild(i)->GetGameObject().GetInstanceID();
        return -1;
    }
    float RightEdge() const { return camera->ViewportToWorldPoint({1, 0, 0}).x; }
    float LeftEdge() const { return camera->ViewportToWorldPoint({0, 0, 0}).x; }
};

TEST(ObstacleRules, ADrawPlacesACartInsideTheWindowOrWhenForced) {
    struct Case {
        float r;
        int level;
        bool mascot, forced, places;
    };
    // The lower limit of 0.2 counts as inside and does not move with the level. The upper limit
    // does: 0.5 is the last value to place a cart at level 0, 0.91 is still too high at level 4,
    // and level 5 takes in 1.0. A forced cart or the mascot skips the draw altogether.
    const Case cases[] = {
        {0.1f, 0, false, false, false},  // below the floor
        {0.1f, 0, false, true, true},    // an ad was shown
        {0.1f, 0, true, false, true},    // the mascot bonus
        {0.19f, 5, false, false, false}, {0.2f, 0, false, false, true},
        {0.5f, 0, false, false, true},   {0.51f, 0, false, false, false},
        {0.91f, 4, false, false, false}, {0.2f, 5, false, false, true},
        {1.0f, 5, false, false, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ObstacleManager::PlacesCart(c.r, c.level, c.mascot, c.forced), c.places)
            << "r " << c.r << " level " << c.level << " mascot " << c.mascot << " forced "
            << c.forced;
}

TEST(ObstacleRules, TheSpacingBaseIsHalvedByTheMascotAndShrinksWithTheUpgrade) {
    const float p = 250.0f * kInternal;
    EXPECT_FLOAT_EQ(ObstacleManager::SpacingBase(250, 0, false), p);
    EXPECT_FLOAT_EQ(ObstacleManager::SpacingBase(250, 0, true), p / 2.0f);
    EXPECT_FLOAT_EQ(ObstacleManager::SpacingBase(250, 5, false), p / 1.5f);
    // The two effects multiply: level 5 divides by 1.5 and the mascot by 2, so together by 3,
    // which takes about 273.4 down to 91.1.
    EXPECT_FLOAT_EQ(ObstacleManager::SpacingBase(250, 5, true), p / 3.0f);
}

TEST_F(ObstacleTest, WithPower250TheFirstCheckComesBetween109And191YardsAndResetClearsIt) {
    // Start values beyond any real distance, so the first run replaces both.
    float lowest = 1e9f, highest = -1e9f;
    for (int run = 0; run < 40; ++run) {
        game->SetGameState(GameStates::Reset);
        EXPECT_EQ(manager->DistanceToSpawn(), 0.0f);
        EXPECT_EQ(manager->ObstaclesSpawned(), 0);
        // Entering Swing draws a new distance, while the Reset before it must have cleared the old
        // one to 0.
        game->SetGameState(GameStates::Swing);
        const float d = manager->DistanceToSpawn();
        lowest = std::min(lowest, d);
        highest = std::max(highest, d);
        // The bounds are 0.4 and 0.7 of the spacing base: 0.4 * 273.4 is about 109.4 and 0.7 *
        // 273.4 about 191.4.
        EXPECT_GE(d, 109.36f);
        EXPECT_LE(d, 191.39f);
    }
    EXPECT_NEAR(manager->DistanceToSpawnRange().x, 109.4f, 0.05f);
    EXPECT_NEAR(manager->DistanceToSpawnRange().y, 191.4f, 0.05f);
    // The range is about 82 wide, so forty draws that stay within 40 of each other would mean the
    // distance hardly varies.
    EXPECT_GT(highest - lowest, 40.0f);  // a real spread, not one value
}

TEST_F(ObstacleTest,
       ChecksRunOncePerFrameInTheFlightAndTheNextComesAtTwiceTheDistancePlusASpacing) {
    LaunchAndStall(300);
    const float first = manager->DistanceToSpawn();
    // The ball is stopped and moved by hand, so its distance is known exactly when the next check
    // runs.
    body->SetVelocity({0.0f, 0.0f});
    // Ten times the first distance is past the second check too. With a first of 109.4, the next
    // lies at 410.2 at most, while the ball is about 1094 out.
    body->SetPosition({ball->StartPosition().x + 10.0f * first, groundY + 0.5f});
    runtime->Step();
    // Despite its name this counts checks, not carts: it goes up whether or not the random draw
    // places one.
    EXPECT_EQ(manager->ObstaclesSpawned(), 1);
    const float d = ObstacleManager::SpacingBase(250, 0, false);
    EXPECT_NEAR(manager->DistanceToSpawnRange().x, first + 0.4f * d, 0.01f);
    EXPECT_NEAR(manager->DistanceToSpawnRange().y, first + 0.7f * d, 0.01f);
    // The range already starts from the first distance, and the value drawn from it is added to
    // that distance again. With a first of 150, the range is 259.4 to 341.4 and the next check
    // falls between 409.4 and 491.4.
    EXPECT_GE(manager->DistanceToSpawn(), 2.0f * first + 0.4f * d - 0.01f);
    EXPECT_LE(manager->DistanceToSpawn(), 2.0f * first + 0.7f * d + 0.01f);
    // Both checks were already due before the first step, so finding the second only now shows
    // that a frame makes one check at most.
    runtime->Step();
    EXPECT_EQ(manager->ObstaclesSpawned(), 2);  // the ball is still past the next one

    // Outside the flight nothing is checked, however far the ball is.
    game->SetGameState(GameStates::Results);
    const int checks = manager->ObstaclesSpawned();
    runtime->RunFor(0.5);
    EXPECT_EQ(manager->ObstaclesSpawned(), checks);
}

TEST_F(ObstacleTest, AnAdForcesTheNextCartOnlyAndItStandsOnTheGroundBeyondTheRightEdge) {
    LaunchAndStall(300);
    body->SetVelocity({0.0f, 0.0f});
    // The ad sets a flag that forces the next cart whatever the draw says. It must be clear again
    // once that cart has been placed.
    manager->HandleAdShown();
    EXPECT_TRUE(manager->ForceShowMascot());
    body->SetPosition(
        {ball->StartPosition().x + 5.0f * manager->DistanceToSpawn(), groundY + 0.5f});
    runtime->Step();
    ASSERT_EQ(spawned, 1);
    EXPECT_FALSE(manager->ForceShowMascot());
    const ObstacleController* cart = nullptr;
    // The search can also turn up idle carts from the pool, so the one in play is picked out by
    // IsActive.
    for (ObstacleController* c : runtime->FindObjectsOfType<ObstacleController>())
        if (c->IsActive()) cart = c;
    ASSERT_NE(cart, nullptr);
    const Engine::Rect drawn = cart->Sprite()->Bounds();
    // The bottom of the drawn sprite, not the cart's origin, has to rest on the ground.
    EXPECT_NEAR(drawn.y, groundY, 0.05f);
    EXPECT_NEAR(cart->GetTransform().Position().x, RightEdge() + 2.0f * drawn.width, 1.0f);
    EXPECT_FALSE(cart->BeenHit());
    EXPECT_TRUE(cart->IsMoving());
}

TEST_F(ObstacleTest, TheMascotSendsACartAtEveryCheckWithHalfTheSpacing) {
    SetMascot();
    LaunchAndStall(300);
    body->SetVelocity({0.0f, 0.0f});
    // Each check more than doubles the distance of the next, so the ball goes far enough out to
    // stay past four of them in a row.
    body->SetPosition({ball->StartPosition().x + 1e5f, groundY + 0.5f});
    for (int i = 0; i < 4; ++i) {
        const float before = manager->DistanceToSpawn();
        runtime->Step();
        const float d = ObstacleManager::SpacingBase(250, 0, true);
        EXPECT_NEAR(manager->DistanceToSpawnRange().x, before + 0.4f * d, 0.05f);
    }
    EXPECT_EQ(spawned, 4);
}

TEST_F(ObstacleTest, ThePoolHandsOutOldestFirstNeverGrowsAndTakesCartsBackIdleAtItsOrigin) {
    // The pool's size is read rather than written down, so the test holds for any pool of two
    // carts or more.
    const std::size_t count = manager->IdleCount(ObstacleType::cart);
    ASSERT_GE(count, 2u);
    std::vector<ObstacleController*> out;
    while (ObstacleController* cart = manager->GetPooledObject(ObstacleType::cart))
        out.push_back(cart);
    EXPECT_EQ(out.size(), count);
    EXPECT_EQ(LogCount("** NO POOLED OBJECTS OF TYPE: cart **"), 1);
    for (ObstacleController* cart : out)
        EXPECT_TRUE(cart->GetGameObject().ActiveInHierarchy());

    out[1]->GetTransform().SetPosition({500.0f, 3.0f, 0.0f});
    manager->ReturnPooledObject(out[1]);
    manager->ReturnPooledObject(out[1]);  // twice is still once
    // The second cart goes back before the first, so the order in which they come out again shows
    // that the longest idle leaves first.
    manager->ReturnPooledObject(out[0]);
    EXPECT_EQ(manager->IdleCount(ObstacleType::cart), 2u);
    EXPECT_FALSE(out[1]->GetGameObject().ActiveSelf());
    EXPECT_EQ(out[1]->GetTransform().Parent()->GetGameObject().Name(), "ObstaclePool");
    EXPECT_EQ(out[1]->GetTransform().LocalPosition().x, 0.0f);
    EXPECT_EQ(out[1]->GetTransform().LocalPosition().y, 0.0f);
    EXPECT_EQ(manager->GetPooledObject(ObstacleType::cart), out[1]);
    EXPECT_EQ(manager->GetPooledObject(ObstacleType::cart), out[0]);

    // An empty pool still moves the next check on.
    LaunchAndStall(300);
    body->SetVelocity({0.0f, 0.0f});
    // Forcing the cart takes chance out of it: when none appears, the empty pool is the reason and
    // not an unlucky draw.
    manager->HandleAdShown();
    const float before = manager->DistanceToSpawn();
    body->SetPosition({ball->StartPosition().x + 5.0f * before, groundY + 0.5f});
    runtime->Step();
    EXPECT_EQ(spawned, 0);
    // If the distance stayed put, the same check would come due again in every frame until a cart
    // returned.
    EXPECT_GT(manager->DistanceToSpawn(), before);
}

TEST_F(ObstacleTest, ACartDrivesRightAndGoesBackToThePoolBehindTheViewOrAheadOfItAfterTheFlight) {
    const std::size_t idle = manager->IdleCount(ObstacleType::cart);
    game->SetGameState(GameStates::Swing);
    game->SetGameState(GameStates::Ball);
    ObstacleController* cart = manager->PlaceObstacle(ObstacleType::cart, RightEdge() + 5.0f);
    ASSERT_NE(cart, nullptr);
    const float x0 = cart->GetTransform().Position().x;
    runtime->RunFor(1.0);
    // Carts drive at about 10 units a second; the tolerance allows for the frames at either end.
    EXPECT_NEAR(cart->GetTransform().Position().x - x0, 10.0f, 0.8f);
    EXPECT_TRUE(cart->IsActive());  // ahead of the view is fine during the flight

    // Behind the view by more than two widths: removed.
    Engine::Transform& view = camera->GetTransform();
    const float w = cart->RenderedWidth();
    // Puts the left edge of the view two cart widths and 3 units to the right of the cart. The
    // extra 3 keeps the cart behind the limit while it drives on during the two steps.
    view.SetPosition(
        {cart->GetTransform().Position().x + (RightEdge() - LeftEdge()) * 0.5f + 2.0f * w + 3.0f,
         0.0f, -10.0f});
    runtime->Step();
    runtime->Step();
    EXPECT_FALSE(cart->IsActive());
    EXPECT_EQ(manager->IdleCount(ObstacleType::cart), idle);

    // After the flight, one well ahead of the view goes too; one in view stays.
    ObstacleController* ahead = manager->PlaceObstacle(ObstacleType::cart, RightEdge() + 4.0f * w);
    ObstacleController* inView = manager->PlaceObstacle(ObstacleType::cart, LeftEdge() + 2.0f * w);
    game->SetGameState(GameStates::Results);
    runtime->Step();
    EXPECT_FALSE(ahead->IsActive());
    EXPECT_TRUE(inView->IsActive());
}

TEST_F(ObstacleTest, APickerHitRingsOnceTheCartDrivesOnAndItCanNoLongerExplode) {
    game->SetGameState(GameStates::Swing);
    game->SetGameState(GameStates::Ball);
    ObstacleController* cart = manager->PlaceObstacle(ObstacleType::cart, RightEdge());
    // A second cart, to show that a hit is matched by id and does not mark each cart on the
    // course.
    ObstacleController* other = manager->PlaceObstacle(ObstacleType::cart, RightEdge() + 20.0f);
    ASSERT_TRUE(cart && other);
    ball->OnPickerHit.Invoke(PickerId(*cart));
    EXPECT_TRUE(cart->BeenHit());
    EXPECT_TRUE(cart->IsMoving());
    EXPECT_FALSE(other->BeenHit());
    EXPECT_EQ(picked, 1);
    // This is the right id for an explosion, so it is the earlier picker hit that makes the cart
    // ignore it.
    ball->OnPickerExplode.Invoke(cart->GetGameObject().GetInstanceID());
    EXPECT_FALSE(cart->Exploded());
    EXPECT_EQ(exploded, 0);
    EXPECT_TRUE(cart->Sprite()->Enabled());
}

TEST_F(ObstacleTest, AnExplosionStopsAndHidesTheCartOnceAndBoostsTheBallOnce) {
    LaunchAndStall(300);
    ObstacleController* cart = manager->PlaceObstacle(ObstacleType::cart, RightEdge());
    ASSERT_NE(cart, nullptr);
    body->SetVelocity({20.0f, -10.0f});
    // Has to be read before the event, which replaces the ball's velocity.
    const float speedBefore = body->Velocity().Magnitude();
    ball->OnPickerExplode.Invoke(cart->GetGameObject().GetInstanceID());
    EXPECT_TRUE(cart->Exploded());
    EXPECT_TRUE(cart->BeenHit());
    EXPECT_FALSE(cart->IsMoving());
    EXPECT_FALSE(cart->Sprite()->Enabled());
    auto* collider = cart->GetComponent<Engine::BoxCollider2D>();
    EXPECT_FALSE(collider->Enabled());
    EXPECT_TRUE(cart->GetComponent<Engine::Animator>()->IsInState("Hit"));
    // Thrown on by twice its speed at upgrade level 0.
    const Vector2 boosted = body->Velocity();
    // The speed is the root of 20 squared plus 10 squared, about 22.36. Twice that times the
    // factor puts the target about 48.9 ahead of the ball.
    EXPECT_NEAR(ball->Target().x - body->Position().x, 2.0f * speedBefore * kInternal, 0.01f);
    EXPECT_GT(boosted.x, 0.0f);
    EXPECT_EQ(exploded, 1);

    ball->OnPickerExplode.Invoke(cart->GetGameObject().GetInstanceID());
    EXPECT_EQ(exploded, 1);
    // An unchanged velocity shows that the repeated event gave no second boost, which the counter
    // alone would not prove.
    EXPECT_EQ(body->Velocity().x, boosted.x);
    // An id that is not the cart's does nothing either.
    ObstacleController* fresh = manager->PlaceObstacle(ObstacleType::cart, RightEdge() + 20.0f);
    ball->OnPickerExplode.Invoke(-5);
    EXPECT_FALSE(fresh->BeenHit());

    // It stays where it blew up, and is removed once the view has left it behind.
    const float x = cart->GetTransform().Position().x;
    runtime->RunFor(0.5);
    EXPECT_FLOAT_EQ(cart->GetTransform().Position().x, x);
}

TEST_F(ObstacleTest, ASlammedBallHittingACartsBodyBlowsItUpAndFliesOn) {
    LaunchAndStall(300);
    body->SetAngularVelocity(0.0f);
    const Vector2 at = body->Position();
    ObstacleController& cart = ParkedCart(at.x + 30.0f);
    const float roof = cart.GetComponent<Engine::BoxCollider2D>()->Bounds().Max().y;
    // Six units above the roof and right over the cart, so the slam brings the ball down on the
    // body and not on the picker in front.
    body->SetPosition({cart.GetTransform().Position().x, roof + 6.0f});
    body->SetVelocity({2.0f, 0.0f});
    ball->HandleClick();  // the slam
    ASSERT_TRUE(RunUntil([&] { return cart.Exploded(); }, 3.0));
    EXPECT_EQ(exploded, 1);
    // The target must lie beyond the cart, which shows that the explosion set a new one further
    // on.
    EXPECT_GT(ball->Target().x, cart.GetTransform().Position().x + 5.0f);
    EXPECT_GT(body->Velocity().y, 0.0f);  // thrown up again, not slammed on down
    runtime->RunFor(0.3);
    EXPECT_GT(body->Velocity().x, 0.0f);
}

TEST_F(ObstacleTest, ABallThatStrikesAPickerAndEndsInAHoleIsATrickShot) {
    LaunchAndStall(150);
    body->SetAngularVelocity(0.0f);
    const Vector2 at = body->Position();
    // On the ground once, so it rolls with the ground's drag from then on.
    body->SetPosition({at.x, groundY + 0.5f});
    body->SetVelocity({0.0f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return ball->HitGround(); }, 1.0));
    ObstacleController& cart = ParkedCart(at.x + 20.0f);
    const float cage = cart.GetTransform().Position().x + 4.8f;  // the cage's front face
    // A hole between the cage and a wall: the ball rolls into the cage and back, and stays in.
    Box("Hole", TallowmereConstants::TAG_FLAG, {cage + 3.0f, groundY + 1.5f}, {6.0f, 3.0f}, true);
    Engine::GameObject& wall = runtime->CreateObject("Wall", &world->GetTransform());
    wall.GetTransform().SetPosition({cage + 6.5f, groundY + 2.0f, 0.0f});
    wall.AddComponent<Engine::BoxCollider2D>(Vector2{1.0f, 4.0f});
    body->SetPosition({cage + 4.0f, groundY + 1.5f});
    // Thrown left from inside the hole, so it strikes the cage before it can come to rest. The
    // trick shot needs the picker hit as well as the hole.
    body->SetVelocity({-8.0f, 0.0f});
    EXPECT_EQ(RunToOutcome(), BallStoppedState::trickShot);
    // The ball may touch the cage more than once before it stops, so the exact number is left
    // open.
    EXPECT_GE(picked, 1);
    EXPECT_TRUE(cart.BeenHit());
    EXPECT_FALSE(cart.Exploded());
}

TEST_F(ObstacleTest, ABallThatBouncesOutOverTheWowZoneAndDropsBackIsBounceOutHoled) {
    LaunchAndStall(150);
    body->SetAngularVelocity(0.0f);
    const Vector2 at = body->Position();
    const float x = at.x + 40.0f;
    // A shallow hole with the wow zone above it; the ball comes straight down and bounces.
    Box("Hole", TallowmereConstants::TAG_FLAG, {x, groundY + 0.4f}, {3.0f, 0.8f}, true);
    Box("Wow", TallowmereConstants::TAG_BOUNCE_WOW, {x, groundY + 3.0f}, {3.0f, 4.0f}, true);
    // The hole ends 0.8 above the ground and the wow zone spans 1 to 5, so a ball dropped from 6
    // crosses the zone, enters the hole, bounces back up into the zone and falls in again.
    body->SetPosition({x, groundY + 6.0f});
    body->SetVelocity({0.0f, -12.0f});
    EXPECT_EQ(RunToOutcome(), BallStoppedState::bounceOutHoled);
}

TEST_F(ObstacleTest, ABallRidingADrivingCartForThreeSecondsFallsThroughIt) {
    LaunchAndStall(150);
    body->SetAngularVelocity(0.0f);
    const Vector2 at = body->Position();
    ObstacleController* cart = manager->PlaceObstacle(ObstacleType::cart, at.x + 10.0f);
    ASSERT_NE(cart, nullptr);
    const float roof = cart->GetComponent<Engine::BoxCollider2D>()->Bounds().Max().y;
    body->SetPosition({cart->GetTransform().Position().x, roof + 0.55f});
    // The speed at which carts drive, so the ball rides along on the roof instead of sliding off
    // the back.
    body->SetVelocity({10.0f, 0.0f});
    const int gameplay = GameLayers::Gameplay, obstacles = GameLayers::Obstacles;
    // Just short of the three seconds after which the ball stops colliding with carts; the 0.4
    // added below takes it just past them.
    runtime->RunFor(2.9);
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreLayerCollision(gameplay, obstacles));
    EXPECT_GT(body->Position().y, roof);
    EXPECT_GT(body->Position().x, at.x + 30.0f);  // carried along
    EXPECT_EQ(picked, 1);                         // one touch, reported once
    runtime->RunFor(0.4);
    EXPECT_TRUE(Engine::Physics2D::GetIgnoreLayerCollision(gameplay, obstacles));
    runtime->RunFor(1.5);
    EXPECT_LT(body->Position().y, groundY + 1.0f);
    // The next round collides with carts again.
    ball->Reset();
    // The ignore setting belongs to the layers and not to this ball or cart, so without the reset
    // it would carry over into the next round.
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreLayerCollision(gameplay, obstacles));
}

TEST_F(ObstacleTest, ABallPushedAlongTheTurfAheadOfAPickerPassesThroughItAndTheDriveEnds) {
    LaunchAndStall(150);
    const Vector2 at = body->Position();
    ObstacleController* cart = manager->PlaceObstacle(ObstacleType::cart, at.x + 10.0f);
    ASSERT_NE(cart, nullptr);
    // The ball lies on the turf just ahead of the scoop, which pushes it along.
    float scoopFront = -1e9f;
    const Engine::Transform& t = cart->GetTransform();
    for (int i = 0; i < t.ChildCount(); ++i)
        if (const auto* box = t.GetChild(i)->GetGameObject().GetComponent<Engine::BoxCollider2D>())
            if (t.GetChild(i)->GetGameObject().CompareTag(TallowmereConstants::TAG_PICKER))
                scoopFront = box->Bounds().Max().x;
    // Fails if no picker box was found, since the start value lies far behind the ball.
    ASSERT_GT(scoopFront, at.x);
    body->SetPosition({scoopFront + 0.6f, groundY + 0.55f});
    body->SetVelocity({0.0f, 0.0f});
    body->SetAngularVelocity(0.0f);
    const int gameplay = GameLayers::Gameplay, obstacles = GameLayers::Obstacles;
    // Touches come and go as the ball is pushed, so the three seconds fill up more slowly than the
    // clock. At 2.5 they cannot be complete yet.
    runtime->RunFor(2.5);
    EXPECT_FALSE(Engine::Physics2D::GetIgnoreLayerCollision(gameplay, obstacles));
    EXPECT_GT(body->Position().x, scoopFront + 10.0f);  // pushed along
    // Three seconds of touching the scoop, counted over the pushes.
    EXPECT_TRUE(RunUntil(
        [&] { return Engine::Physics2D::GetIgnoreLayerCollision(gameplay, obstacles); }, 3.0));
    // Left behind by the cart, the ball settles on the turf as any other.
    EXPECT_EQ(RunToOutcome(15.0), BallStoppedState::normal);
}

TEST_F(ObstacleTest, ALongFlightWithCartsComingAndGoingMakesAndDestroysNothing) {
    SetMascot();
    // The view has to travel with the ball: carts return to the pool once it has left them behind,
    // and a still camera would not bring that about.
    camera->GetGameObject().AddComponent<FollowBall>().ball = &ball->GetTransform();
    // Warm up: one flight takes every cart out of the pool at least once.
    LaunchAndStall(400);
    RunToOutcome();
    game->SetGameState(GameStates::Reset);
    ball->Reset();
    runtime->Step();
    // Counted after the first flight, so anything made once on first use is already included.
    const std::size_t objects = runtime->ObjectCount();
    spawned = 0;
    LaunchAndStall(400);
    RunToOutcome();
    // Without carts in the second flight, an unchanged object count would prove nothing about the
    // pool.
    EXPECT_GT(spawned, 1);
    EXPECT_EQ(runtime->ObjectCount(), objects);
}

}  // namespace
}  // namespace Gorsefield::Testing
