// The ball through real physics on the scene's test ground: launch, slams, stops, caps,
// outcomes and distances.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Paths.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/GameManager.h"
#include "game/course/BallTestSupport.h"
#include "game/course/BallTrail.h"
#include "game/course/GameLayers.h"
#include "game/course/GolfBallController.h"
#include "game/course/ShadowController.h"
#include "game/data/BallTrailCodex.h"
#include "game/data/PlayerLoader.h"
#include "game/data/TrophyManager.h"

namespace Gorsefield::Testing {
namespace {

using Engine::Vector2;
// The two factors give very different readings for one distance: 100 units come to 109.4 with the
// first and 21.0 with the second.
constexpr float kInternal = Tallowmere::TallowmereConstants::METERS_TO_YARDS_INTERNAL;
constexpr float kExternal = Tallowmere::TallowmereConstants::METERS_TO_YARDS_EXTRENAL;

// Records the ball's velocity at every fixed step, after the ball's own step work.
struct VelocityProbe : Engine::Component {
    Engine::Rigidbody2D* body = nullptr;
    // The vertical extremes start far outside any real speed so that the first sample replaces
    // both; zero is enough for a maximum of absolute values.
    float maxAbsX = 0.0f, maxY = -1e9f, minY = 1e9f;
    int steps = 0;
    void FixedUpdate() override {
        // Nothing is recorded until a test sets the body, nor while the ball is kinematic, when
        // physics is not driving its flight.
        if (!body || body->IsKinematic()) return;
        const Vector2 v = body->Velocity();
        maxAbsX = std::max(maxAbsX, std::fabs(v.x));
        maxY = std::max(maxY, v.y);
        minY = std::min(minY, v.y);
        ++steps;
    }
};

struct BallTest : BallRig {
    TrophyManager* trophies = nullptr;

    void SetUp() override {
        StartRig();
        trophies = &managers->AddComponent<TrophyManager>();
        // A fatal failure inside a helper returns only from that helper. The macro makes the
        // set-up stop as well, instead of stepping a half-built world.
        ASSERT_NO_FATAL_FAILURE(BuildBallWorld());
        runtime->Step();
        game->SetGameState(GameStates::Menu);
    }

    // Changes the loaded player's upgrade directly, without a purchase. Level n allows n + 1
    // slams, so level 0 still gives one.
    void SetSlamLevel(int level) {
        PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::numSlams)->Level = level;
    }
};

TEST_F(BallTest, DistancesRoundHalfToEvenToOneDecimalInBothScales) {
    struct Case {
        float units, factor, expected;
    };
    // 0.25 and 0.75 are exact in binary, so they are true ties: rounding to the even digit gives
    // 0.2 and 0.8, where rounding half up would turn the first into 0.3.
    for (const Case& c :
         {Case{100.0f, kInternal, 109.4f}, Case{100.0f, kExternal, 21.0f}, Case{0.25f, 1.0f, 0.2f},
          Case{0.75f, 1.0f, 0.8f}, Case{-0.25f, 1.0f, -0.2f}, Case{0.0f, kInternal, 0.0f}})
        EXPECT_FLOAT_EQ(GolfBallController::ToYards(c.units, c.factor), c.expected)
            << c.units << " x " << c.factor;

    game->SetGameState(GameStates::Swing);
    const Vector2 start = ball->StartPosition();
    // Moving the ball exactly 100 units from its start must give the same two readings as the
    // first two rows above.
    ball->GetTransform().SetPosition({start.x + 100.0f, start.y, 0.0f});
    EXPECT_FLOAT_EQ(ball->GetBallDistance(), 109.4f);
    EXPECT_FLOAT_EQ(ball->GetBallYardsExternal(), 21.0f);
}

TEST_F(BallTest, TheLaunchAimsByTheTargetsWorldXWithTheApexClamped) {
    constexpr float g = 9.81f;
    // Worked by hand: the apex h is a tenth of the target's x, kept within 10..70; the rise
    // vy = sqrt(2 g h), the time up and down 2 vy / g, and vx covers the target's x in it.
    struct Case {
        float targetX, vx, vy;
    };
    // For a target at 300, h is 30, so vy = sqrt(2 x 9.81 x 30) = 24.26, the flight lasts 2 x
    // 24.26 / 9.81 = 4.95 seconds, and vx = 300 / 4.95 = 60.65. At 50 a tenth would be only 5, so
    // h is raised to 10. A target behind the tee keeps the same rise and gets a negative vx.
    for (const Case& c : {Case{-13.8f, -4.8325f, 14.0071f},      // h 10 (clamped up)
                          Case{50.0f, 17.5089f, 14.0071f},       // h 10 (clamped up)
                          Case{300.0f, 60.6527f, 24.2611f},      // h 30
                          Case{1000.0f, 132.355f, 37.0594f}}) {  // h 70 (clamped down)
        const Vector2 v = GolfBallController::BallisticVelocity(c.targetX, g);
        EXPECT_NEAR(v.y, c.vy, 1e-3f) << c.targetX;
        EXPECT_NEAR(v.x, c.vx, 1e-3f) << c.targetX;
    }
    // No gravity to aim by must not divide by zero.
    const Vector2 v = GolfBallController::BallisticVelocity(300.0f, 0.0f);
    EXPECT_TRUE(std::isfinite(v.x) && std::isfinite(v.y) && v.x > 0.0f);
}

TEST_F(BallTest, SlamsAllowedFollowTheUpgradeLevel) {
    for (const int level : {0, 5}) {
        SCOPED_TRACE(level);
        ball->Reset();
        SetSlamLevel(level);
        LaunchAndStall(200);
        // Slam, let it land (which ends the slam), and ask again, one more time than allowed.
        for (int i = 0; i < level + 2; ++i) {
            ball->HandleClick();
            ASSERT_TRUE(RunUntil([&] { return !ball->SlamInProgress(); }, 10.0));
        }
        // Level 5 makes seven attempts and must count six slams; the last click is the one
        // refused.
        EXPECT_EQ(ball->SlamsUsed(), level + 1);
        game->SetGameState(GameStates::Reset);
    }
}

TEST_F(BallTest, ClicksBeforeTheStallEndsOrDuringASlamDoNothing) {
    Launch(300);
    ball->HandleClick();
    EXPECT_EQ(ball->SlamsUsed(), 0);
    runtime->RunFor(0.15);
    // Level 3 allows four slams, so the refusal of the second click below can only come from the
    // slam still in progress, not from a spent allowance.
    SetSlamLevel(3);
    game->SetGameState(GameStates::Ball);
    ball->HandleClick();
    EXPECT_EQ(ball->SlamsUsed(), 1);
    ball->HandleClick();  // the first slam has not touched down yet
    EXPECT_EQ(ball->SlamsUsed(), 1);
}

TEST_F(BallTest, AFastSlamInTheAirMarksAPlugASlowOneKeepsItsSpeed) {
    struct Case {
        Vector2 before, after;
        bool plug;
    };
    // In these rows the slam's downward speed equals the forward speed, up to 100, whatever the
    // rise was: 50 gives -50, 200 gives -100 and 0 gives 0. Only the row that plugs loses forward
    // speed, keeping a tenth of it, 200 to 20.
    for (const Case& c :
         {Case{{200.0f, 10.0f}, {20.0f, -100.0f}, true},
          Case{{50.0f, 20.0f}, {50.0f, -50.0f}, false}, Case{{0.0f, 30.0f}, {0.0f, 0.0f}, false}}) {
        SCOPED_TRACE(c.before.x);
        ball->Reset();
        LaunchAndStall(300);
        // Set and clicked with no step between, so gravity and drag cannot alter the speeds the
        // slam starts from.
        body->SetVelocity(c.before);
        ball->HandleClick();
        EXPECT_NEAR(body->Velocity().x, c.after.x, 1e-4f);
        EXPECT_NEAR(body->Velocity().y, c.after.y, 1e-4f);
        EXPECT_EQ(ball->WillPlug(), c.plug);
        game->SetGameState(GameStates::Reset);
    }
}

TEST_F(BallTest, AfterTheLastSlamTheSixthClickStopsAGroundedBallOnce) {
    LaunchAndStall(400);
    body->SetVelocity({30.0f, 5.0f});  // slow enough not to plug
    ball->HandleClick();               // the one slam of level 0
    ASSERT_TRUE(RunUntil([&] { return ball->HitGround() && !ball->SlamInProgress(); }, 20.0));
    // The ball may have bounced up again after the slam ended, and the manual stop is meant for a
    // grounded ball, so wait until it is back down at tee height.
    ASSERT_TRUE(RunUntil([&] { return body->Position().y <= ball->StartPosition().y; }, 5.0));
    for (int i = 0; i < 5; ++i)
        ball->HandleClick();
    EXPECT_FALSE(ball->ManualStopUsed());
    // Checks that the ball is still rolling after five clicks; otherwise the near-zero speed after
    // the sixth would prove nothing.
    EXPECT_GT(std::fabs(body->Velocity().x), 1.0f);
    ball->HandleClick();
    EXPECT_TRUE(ball->ManualStopUsed());
    EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-4f);
    EXPECT_EQ(RunToOutcome(), BallStoppedState::normal);
}

TEST_F(BallTest, TheCapsHoldAtEveryStepWhateverTheLaunchAsksFor) {
    auto& probe = runtime->CreateObject("Probe").AddComponent<VelocityProbe>();
    probe.body = body;
    Launch(100000);
    runtime->RunFor(3.0);
    // Called in mid-flight so that the caps are checked after this too, not just after the launch.
    ball->Explode();
    runtime->RunFor(1.0);
    ASSERT_GT(probe.steps, 100);
    EXPECT_LE(probe.maxAbsX, 1320.0f);
    EXPECT_LE(probe.maxY, 60.0f);
    EXPECT_GE(probe.minY, -100.0f);
    // Reaching the cap exactly proves that the launch ran into it. A slow ball would pass the
    // upper-bound check above without testing the cap at all.
    EXPECT_FLOAT_EQ(probe.maxAbsX, 1320.0f);
    // The history must stay bounded however long the flight lasts, here after four seconds.
    EXPECT_LE(ball->VelocityHistorySize(), 31u);
}

TEST_F(BallTest, TheKillFloorStopsTheBallBeforeAnyGroundContact) {
    // With the test ground gone, nothing but the kill floor can end the fall. That floor sits 40
    // below the tee and is wide enough for a drifting ball not to miss it.
    Engine::Destroy(*runtime->Find("TestGround"));
    const Vector2 start = body->Position();
    Box("KillFloor", "Untagged", {start.x, start.y - 40.0f}, {20000.0f, 1.0f}, false,
        GameLayers::KillFloor);
    LaunchAndStall(0);  // aims behind the tee, falls straight off
    EXPECT_EQ(RunToOutcome(30.0), BallStoppedState::normal);
    EXPECT_FALSE(ball->HitGround());
    EXPECT_TRUE(body->IsKinematic());
}

TEST_F(BallTest, ADriveFliesBouncesRollsAndStopsNormallyOnTheGround) {
    Launch(300);
    // The launch rule again: the apex is a tenth of the target's x, as long as that lies within 10
    // to 70.
    const float apexGoal = 0.1f * (ball->Target().x);
    float apex = -1e9f;
    int landings = 0;
    bool wasUp = false;
    double seconds = 0.0;
    // The limit of 60 simulated seconds ends the loop if the ball never settles; the check after
    // it then fails instead of the test hanging.
    while (!ball->LastOutcome() && seconds < 60.0) {
        runtime->Step();
        seconds += 1.0 / 30.0;
        const float y = body->Position().y;
        apex = std::max(apex, y);
        const bool up = y > groundY + 0.7f;
        // A landing is counted only on the change from above the 0.7 margin to below it, so a
        // rolling ball adds none and each higher bounce adds one.
        if (wasUp && !up) ++landings;
        wasUp = up;
    }
    ASSERT_EQ(ball->LastOutcome(), BallStoppedState::normal);
    EXPECT_NEAR(apex - ball->StartPosition().y, apexGoal, 2.0f);
    EXPECT_GE(landings, 2);
    EXPECT_GE(seconds, 10.0);
    EXPECT_LE(seconds, 30.0);
    EXPECT_LE(body->Position().y, ball->StartPosition().y + 0.02f);
    // At about 1.094 yards to the unit, 300 units are about 328 yards, and the ball must cover
    // nine tenths of that, about 295.
    EXPECT_GT(ball->GetBallDistance(), 300.0f * kInternal * 0.9f);
}

TEST_F(BallTest, ASlamWhileTheBallRollsOnTheTurfStillLetsItSettle) {
    // A slam takes the drag off; lying on the turf it never lands again to get it back.
    LaunchAndStall(100);
    const float from = body->Position().x;
    body->SetPosition({from, groundY + 0.5f});
    body->SetVelocity({1.2f, 0.0f});
    ASSERT_TRUE(RunUntil([&] { return ball->HitGround(); }, 1.0));
    runtime->RunFor(0.5);
    ball->HandleClick();  // too slow to bounce: the slam pushes it into the turf it lies on
    EXPECT_EQ(ball->SlamsUsed(), 1);
    EXPECT_EQ(RunToOutcome(15.0), BallStoppedState::normal);
    // Without drag the ball would roll on and on, so the short distance, together with an outcome
    // within 15 seconds, shows that the drag came back.
    EXPECT_LT(body->Position().x - from, 10.0f);
}

TEST_F(BallTest, TheResetPutsTheShadowBackUnderTheTeeBall) {
    Engine::GameObject& anchor = runtime->CreateObject("ShadowAnchor", &world->GetTransform());
    // The anchor stands at the tee ball's position, so a local x of zero for its child, the
    // shadow, means that it is back under the ball.
    anchor.GetTransform().SetPosition(ball->GetTransform().Position());
    Engine::GameObject& o = runtime->CreateObject("Shadow", &anchor.GetTransform());
    auto& sprite = o.AddComponent<Engine::SpriteRenderer>();
    auto& shadow = o.AddComponent<ShadowController>();
    shadow.SetTarget(&ball->GetGameObject());
    shadow.SetSprite(&sprite);
    ball->SetShadow(&shadow);
    runtime->Step();
    LaunchAndStall(300);
    runtime->RunFor(3.0);  // high over the course: far along, faint
    // The shadow must first have moved away and faded, or the checks after the reset would pass
    // even if the reset did nothing to it.
    ASSERT_GT(o.GetTransform().Position().x, anchor.GetTransform().Position().x + 50.0f);
    ASSERT_LT(sprite.GetColor().a, ShadowController::kMaxAlpha);
    // No frame runs before the checks, so the reset itself has to restore the shadow.
    ball->Reset();
    EXPECT_NEAR(o.GetTransform().LocalPosition().x, 0.0f, 1e-4);
    EXPECT_NEAR(o.GetTransform().LocalPosition().y, ShadowController::kOffset, 1e-4);
    EXPECT_FLOAT_EQ(sprite.GetColor().a, ShadowController::kMaxAlpha);
}

TEST_F(BallTest, ABallHeldOffTheTurfForEverIsStoppedWhereItLiesAfterFortyFiveSeconds) {
    LaunchAndStall(100);
    // A ledge that is neither turf nor cart: the ball lies on it and never lands.
    const Vector2 at = body->Position();
    // A box one unit high centred one unit below the ball has its top half a unit under the ball's
    // centre, so the ball rests right on it.
    Box("Ledge", "Untagged", {at.x, at.y - 1.0f}, {40.0f, 1.0f}, false);
    body->SetVelocity({0.0f, 0.0f});
    // At 40 seconds the ball must still be in play; the further 10 allowed below take the wait
    // past the 45-second limit.
    runtime->RunFor(40.0);
    EXPECT_FALSE(ball->BallStopped());
    EXPECT_EQ(RunToOutcome(10.0), BallStoppedState::normal);
    EXPECT_GT(body->Position().y, groundY + 1.0f);
}

TEST_F(BallTest, OutcomesFromPlacedHolesSlamsAndFlags) {
    struct Case {
        const char* name;
        // Sets the scene up once the ball is flying past the stall.
        std::function<void(BallTest&, Vector2)> setUp;
        BallStoppedState expected;
    };
    // The box reaches from one unit under the turf to five above it, so a ball placed at groundY +
    // 4 starts inside the hole.
    const auto hole = [](BallTest& t, float x, float width) {
        t.Box("Hole", "Flag", {x, t.groundY + 2.0f}, {width, 6.0f}, true);
    };
    const Case cases[] = {
        {"dunked: dropped straight in",
         [&](BallTest& t, Vector2 at) {
             hole(t, at.x + 20.0f, 3.0f);
             t.body->SetPosition({at.x + 20.0f, t.groundY + 4.0f});
             t.body->SetVelocity({0.0f, -5.0f});
         },
         BallStoppedState::dunked},
        {"slamDunked: slammed straight in",
         [&](BallTest& t, Vector2 at) {
             hole(t, at.x + 20.0f, 3.0f);
             t.body->SetPosition({at.x + 20.0f, t.groundY + 4.0f});
             t.body->SetVelocity({0.0f, -5.0f});
             t.ball->HandleClick();
         },
         BallStoppedState::slamDunked},
        {"holed: rolled in along the ground",
         [&](BallTest& t, Vector2 at) {
             // This hole runs from 5 to 15 units ahead, wide enough for a ball rolling at 4 to
             // stop inside. The bounce-out case uses a hole only 2 wide and a speed of 20, which
             // carries the ball through.
             hole(t, at.x + 10.0f, 10.0f);
             t.body->SetPosition({at.x, t.groundY + 0.5f});
             t.body->SetVelocity({4.0f, 0.0f});
             t.RunUntil([&] { return t.ball->HitGround(); }, 2.0);
         },
         BallStoppedState::holed},
        {"bounceOut: rolled through and out",
         [&](BallTest& t, Vector2 at) {
             hole(t, at.x + 10.0f, 2.0f);
             t.body->SetPosition({at.x, t.groundY + 0.5f});
             t.body->SetVelocity({20.0f, 0.0f});
         },
         BallStoppedState::bounceOut},
        {"plugged: a fast slam in the air",
         [&](BallTest& t, Vector2) {
             t.body->SetVelocity({200.0f, 10.0f});
             t.ball->HandleClick();
         },
         BallStoppedState::plugged},
        {"closeCall: stops by a flag",
         [&](BallTest& t, Vector2) { t.ball->SetCloseCallCheck([](float) { return true; }); },
         BallStoppedState::closeCall},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ball->Reset();
        // Clears the check that the close-call case sets to answer yes, so that it cannot decide
        // another case.
        ball->SetCloseCallCheck({});
        LaunchAndStall(150);
        body->SetAngularVelocity(0.0f);  // no spin to roll it sideways on landing
        c.setUp(*this, body->Position());
        EXPECT_EQ(RunToOutcome(), c.expected);
        // A hole left behind could catch the ball of a later case, such as the plugged one, and
        // change its outcome.
        if (Engine::GameObject* h = runtime->Find("Hole")) Engine::Destroy(*h);
        game->SetGameState(GameStates::Reset);
        runtime->Step();
    }
}

TEST_F(BallTest, APluggedBallSitsAtGroundHeightUnderItsMarker) {
    LaunchAndStall(300);
    body->SetVelocity({200.0f, 10.0f});
    ball->HandleClick();
    ASSERT_EQ(RunToOutcome(), BallStoppedState::plugged);
    EXPECT_TRUE(body->IsKinematic());
    // The plugged ball is held half a unit below its tee height, with its own sprite hidden while
    // the marker's animation shows in its place.
    EXPECT_NEAR(body->Position().y, ball->StartPosition().y - 0.5f, 1e-3f);
    EXPECT_FALSE(ball->GetComponent<Engine::SpriteRenderer>()->Enabled());
    auto* marker = runtime->Find("PluggedMarker")->GetComponent<Engine::Animator>();
    EXPECT_EQ(marker->CurrentState(), "Plugged");

    ball->Reset();
    // The marker's animator gets a frame to act on the reset before its state is read.
    runtime->Step();
    EXPECT_EQ(marker->CurrentState(), "Idle");
    EXPECT_TRUE(ball->GetComponent<Engine::SpriteRenderer>()->Enabled());
    EXPECT_NEAR(body->Position().x, ball->StartPosition().x, 1e-4f);
    EXPECT_FALSE(ball->BallHit());
    EXPECT_EQ(ball->CurrentPower(), 0);
}

}  // namespace
}  // namespace Gorsefield::Testing

namespace Gorsefield::Testing {
namespace {

TEST_F(BallTest, EveryCatalogueTrailHasAPresetAndTheEquippedOneRidesOnTheBall) {
    const auto catalogue = Engine::Paths::ContentPath();
    // How many there are is the catalogue's own test.
    ASSERT_FALSE(BallTrailCodex::Instance().BallTrailList.empty());
    for (const auto& trail : BallTrailCodex::Instance().BallTrailList) {
        SCOPED_TRACE(trail->ParticleEffectName.value_or("?"));
        const auto file = TrailPresetPath(catalogue, trail->ParticleEffectName.value_or(""));
        // Stops the test before the empty optional would be dereferenced below.
        ASSERT_TRUE(file.has_value());
        BallTrailPreset preset;
        std::string error;
        EXPECT_TRUE(LoadBallTrailPreset(*file, preset, error)) << error;
    }
    // Names from the profile never leave the trails folder.
    for (const char* bad : {"../../Player/Player", "a/b", "", "Wind Trail"})
        EXPECT_FALSE(TrailPresetPath(catalogue, bad).has_value()) << bad;

    ball->SpawnParticles();
    ball->SpawnParticles();  // a second call replaces, never stacks
    runtime->Step();
    // Counted after a frame has run, which gives the replaced trail time to go; each child with
    // the matching name adds one.
    int trails = 0;
    for (int i = 0; i < ball->GetTransform().ChildCount(); ++i)
        trails += ball->GetTransform().GetChild(i)->GetGameObject().Name() == "Particles";
    EXPECT_EQ(trails, 1);
}

}  // namespace
}  // namespace Gorsefield::Testing
