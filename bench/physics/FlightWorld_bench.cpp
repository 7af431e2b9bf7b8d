// One flight-like world (a ball, 12 ground pieces, 4 compound carts, 6 triggers) stepped for
// 1,000 fixed steps, through the engine's physics and in bare Box2D built the same way.
// Reports the median cost of one step.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/PhysicsUnits.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

namespace {

using namespace Engine;

// 1000 steps of 0.02 s make 20 s of simulated flight per iteration.
constexpr int kSteps = 1000;
constexpr float kStep = 0.02f;
// 12 pieces of 300 units cover x from 0 to 3600. At its launch speed of 150 units/s the ball would
// travel 3000 in the 20 s, so the ground reaches further than that.
constexpr int kGroundPieces = 12;
constexpr float kPieceWidth = 300.0f;
constexpr float kPieceHeight = 1.0f;
constexpr float kBallRadius = 0.5f;
const Vector2 kLaunch{150.0f, 37.0f};
constexpr float kCartX[4] = {250.0f, 500.0f, 800.0f, 1100.0f};
constexpr Vector2 kCartSize{6.0f, 3.0f};
constexpr Vector2 kScoopSize{1.5f, 1.0f};
// Negative, so the carts drive towards the ball's start, 200 units each over the 20 s.
constexpr float kCartSpeed = -10.0f;
constexpr float kTriggerX[6] = {150.0f, 350.0f, 550.0f, 750.0f, 950.0f, 1150.0f};
constexpr Vector2 kTriggerSize{2.0f, 1.5f};

// What the ball's controller would do: hear every contact.
struct Listener : Component {
    int events = 0;
    void OnCollisionEnter2D(const Collision2D&) override { ++events; }
    void OnCollisionStay2D(const Collision2D&) override { ++events; }
    void OnCollisionExit2D(const Collision2D&) override { ++events; }
    void OnTriggerEnter2D(Collider2D&) override { ++events; }
    void OnTriggerExit2D(Collider2D&) override { ++events; }
};

// The world built from game objects and colliders. Its layout, sizes and speeds must stay in step
// with BareFlight, or the two timings no longer compare the same flight.
struct EngineFlight {
    Runtime runtime;
    // Bound from runtime, so runtime has to be declared above it.
    PhysicsWorld& world = runtime.GetSubsystem<PhysicsWorld>();

    EngineFlight() {
        for (int i = 0; i < kGroundPieces; ++i) {
            GameObject& g = runtime.CreateObject("Ground");
            g.SetTag("Ground");
            // The first piece is centred on x = 150 and spans 0 to 300, and the next starts where
            // it ends. The centre at y = -0.5 puts the top surface at y = 0.
            g.GetTransform().SetPosition({(i + 0.5f) * kPieceWidth, -kPieceHeight / 2.0f});
            g.AddComponent<BoxCollider2D>(Vector2{kPieceWidth, kPieceHeight});
        }
        for (const float x : kCartX) {
            GameObject& cart = runtime.CreateObject("Cart");
            cart.SetTag("Obstacle");
            cart.GetTransform().SetPosition({x, kCartSize.y / 2.0f});
            auto& rb = cart.AddComponent<Rigidbody2D>();
            rb.SetBodyType(RigidbodyType2D::Kinematic);
            rb.SetVelocity({kCartSpeed, 0.0f});
            cart.AddComponent<BoxCollider2D>(kCartSize);
            // The scoop is a child with a collider but no Rigidbody2D of its own, the counterpart
            // of the second fixture on the cart body in BareFlight.
            GameObject& scoop = runtime.CreateObject("Scoop", &cart.GetTransform());
            scoop.SetTag("PickerFront");
            // -(6 + 1.5) / 2 = -3.75, so the scoop's right edge at -3 touches the cart's left
            // edge, the side it drives towards.
            scoop.GetTransform().SetLocalPosition({-(kCartSize.x + kScoopSize.x) / 2.0f, 0.0f});
            scoop.AddComponent<BoxCollider2D>(kScoopSize);
        }
        for (const float x : kTriggerX) {
            GameObject& t = runtime.CreateObject("Hole");
            t.SetTag("Flag");
            t.GetTransform().SetPosition({x, kTriggerSize.y / 2.0f});
            t.AddComponent<BoxCollider2D>(kTriggerSize).SetIsTrigger(true);
        }
        GameObject& ball = runtime.CreateObject("Ball");
        ball.GetTransform().SetPosition({0.0f, 1.0f});
        // Friction 0.4 and bounce 0.5, the same values the bare ball's fixture gets.
        ball.AddComponent<CircleCollider2D>(kBallRadius).SetSharedMaterial({0.4f, 0.5f});
        auto& rb = ball.AddComponent<Rigidbody2D>();
        rb.SetVelocity(kLaunch);
        ball.AddComponent<Listener>();
    }
    // Calls the physics step directly instead of Runtime::Step, so the rest of the frame is not
    // timed.
    void Step() { world.OnFixedStep(kStep); }
    float BallX() { return runtime.Find("Ball")->GetTransform().Position().x; }
};

// The same world straight on Box2D, with a listener that counts begin and end.
struct BareFlight : b2ContactListener {
    b2World world{PhysicsUnits::ToBox2D({0.0f, -9.81f})};
    // Counts begins and ends only, while Listener also counts stays, so the two totals are not
    // meant to match.
    int events = 0;

    void BeginContact(b2Contact*) override { ++events; }
    void EndContact(b2Contact*) override { ++events; }

    // The engine's collider defaults: friction 0.4, density 1 per unit², bounce above 1 unit/s.
    static b2FixtureDef Defaults() {
        b2FixtureDef fd;
        fd.friction = 0.4f;
        fd.density = PhysicsUnits::kUnitsSquaredPerMetreSquared;
        fd.restitutionThreshold = PhysicsUnits::ToMetres(1.0f);
        return fd;
    }
    // Box2D keeps a skin of b2_polygonRadius around polygons, so the half extents are reduced by
    // it to bring the outer surface back to the asked size. The lower limit of a quarter skin
    // keeps a very thin box from getting a zero or negative extent. The size is in units, but
    // centre is already in Box2D's metres.
    static b2PolygonShape Box(Vector2 size, b2Vec2 centre = {0.0f, 0.0f}) {
        const float skin = b2_polygonRadius;
        b2PolygonShape s;
        s.SetAsBox(std::max(PhysicsUnits::ToMetres(size.x / 2.0f) - skin, 0.25f * skin),
                   std::max(PhysicsUnits::ToMetres(size.y / 2.0f) - skin, 0.25f * skin), centre,
                   0.0f);
        return s;
    }
    b2Body* Static(Vector2 at, Vector2 size, bool sensor) {
        b2BodyDef bd;
        bd.position = PhysicsUnits::ToBox2D(at);
        b2Body* b = world.CreateBody(&bd);
        const b2PolygonShape s = Box(size);
        b2FixtureDef fd = Defaults();
        fd.shape = &s;
        fd.isSensor = sensor;
        // CreateFixture clones the shape, so the local one may go out of scope afterwards.
        b->CreateFixture(&fd);
        return b;
    }

    BareFlight() {
        // The world keeps this address, so the object must stay where it was built.
        world.SetContactListener(this);
        // Forces have to last through all the sub-steps of one step; Step clears them itself at
        // the end.
        world.SetAutoClearForces(false);
        // A sleeping body would make later steps cheaper and skew the median.
        world.SetAllowSleeping(false);
        for (int i = 0; i < kGroundPieces; ++i)
            Static({(i + 0.5f) * kPieceWidth, -kPieceHeight / 2.0f}, {kPieceWidth, kPieceHeight},
                   false);
        for (const float x : kCartX) {
            b2BodyDef bd;
            bd.type = b2_kinematicBody;
            bd.position = PhysicsUnits::ToBox2D({x, kCartSize.y / 2.0f});
            bd.linearVelocity = PhysicsUnits::ToBox2D({kCartSpeed, 0.0f});
            b2Body* cart = world.CreateBody(&bd);
            const b2PolygonShape body = Box(kCartSize);
            b2FixtureDef fd = Defaults();
            fd.shape = &body;
            cart->CreateFixture(&fd);
            const b2PolygonShape scoop = Box(
                kScoopSize, PhysicsUnits::ToBox2D({-(kCartSize.x + kScoopSize.x) / 2.0f, 0.0f}));
            // The same definition is reused with another shape, which puts both boxes on one
            // kinematic body.
            fd.shape = &scoop;
            cart->CreateFixture(&fd);
        }
        for (const float x : kTriggerX)
            Static({x, kTriggerSize.y / 2.0f}, kTriggerSize, true);
        b2BodyDef bd;
        bd.type = b2_dynamicBody;
        bd.position = PhysicsUnits::ToBox2D({0.0f, 1.0f});
        bd.linearVelocity = PhysicsUnits::ToBox2D(kLaunch);
        bd.angularDamping = 0.05f;
        b2Body* ball = world.CreateBody(&bd);
        b2CircleShape c;
        c.m_radius = PhysicsUnits::ToMetres(kBallRadius);
        b2FixtureDef fd = Defaults();
        fd.shape = &c;
        fd.restitution = 0.5f;
        ball->CreateFixture(&fd);
        ball_ = ball;
    }
    float BallX() const { return PhysicsUnits::ToUnits(ball_->GetPosition().x); }
    // The null initialiser runs before the constructor body, so the ball assigned there is kept.
    b2Body* ball_ = nullptr;
    void Step() {
        // Splits the step evenly: with n = 2, each part would be 0.01 s. The 8 and 3 are the
        // solver's velocity and position iterations.
        const int n = PhysicsUnits::SubStepsFor(kStep);
        for (int i = 0; i < n; ++i)
            world.Step(kStep / static_cast<float>(n), 8, 3);
        world.ClearForces();
    }
};

// World needs a default constructor, Step() and BallX().
template <class World>
void StepFlight(benchmark::State& state) {
    std::vector<double> perStep;
    perStep.reserve(kSteps);
    std::vector<double> medians;
    for (auto _ : state) {
        // A fresh world makes each iteration replay the flight from the launch. Building it falls
        // outside the manual time.
        auto world = std::make_unique<World>();
        perStep.clear();
        double total = 0.0;
        for (int i = 0; i < kSteps; ++i) {
            const auto t0 = std::chrono::steady_clock::now();
            world->Step();
            const auto t1 = std::chrono::steady_clock::now();
            const double s = std::chrono::duration<double>(t1 - t0).count();
            perStep.push_back(s);
            total += s;
        }
        // Only the summed step intervals are reported, without the bookkeeping between them.
        state.SetIterationTime(total);
        // Puts the element of rank 500 in its place without a full sort; this reorders perStep,
        // which is cleared before its next use.
        std::nth_element(perStep.begin(), perStep.begin() + kSteps / 2, perStep.end());
        medians.push_back(perStep[kSteps / 2]);
        state.counters["ball_x"] = world->BallX();  // the same flight in both worlds
    }
    std::sort(medians.begin(), medians.end());
    // The median of the per-iteration medians, turned from seconds into microseconds.
    state.counters["median_step_us"] = medians[medians.size() / 2] * 1e6;
    // The inverted rate gives seconds per step: an iteration of 5 ms over 1000 steps shows as 5
    // microseconds.
    state.counters["mean_step"] = benchmark::Counter(
        kSteps, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}

void BM_FlightWorld_Engine(benchmark::State& state) {
    StepFlight<EngineFlight>(state);
}
void BM_FlightWorld_BareBox2D(benchmark::State& state) {
    StepFlight<BareFlight>(state);
}

}  // namespace

// UseManualTime makes the library take the value given to SetIterationTime instead of its own
// clock.
BENCHMARK(BM_FlightWorld_Engine)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
BENCHMARK(BM_FlightWorld_BareBox2D)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(1.0);
