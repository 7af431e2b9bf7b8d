/*
 * Drives particle systems by hand with `Simulate` and `Emit`, so that counts, positions and
 * velocities follow from the config alone. `MakeSystem` places an emitter and starts it, and the
 * tests then read the living particles back. They cover timing, the particle cap, the two
 * coordinate spaces and the random streams.
 */
#include <gtest/gtest.h>

#include "engine/core/Runtime.h"
#include "engine/render/ParticleSystem.h"

namespace Engine {
namespace {

// The position is set before the component is added because a burst at time 0 goes off as the
// system starts; placed later, those particles would be born at the origin. The config is taken by
// value, so a caller may alter and reuse its own.
ParticleSystem& MakeSystem(Runtime& rt, ParticleSystemConfig c, Vector3 at = {}) {
    GameObject& o = rt.CreateObject("Particles");
    o.GetTransform().SetLocalPosition(at);
    return o.AddComponent<ParticleSystem>(std::move(c));
}

TEST(Particles, BurstsLiveTheirLifetimeAndFall) {
    Runtime rt;
    rt.GetApplication().targetFrameRate = 50;
    ParticleSystemConfig c;
    c.emissionRate = 0.0f;
    c.bursts = {{0.0f, 20}, {0.5f, 5}};
    c.looping = false;
    c.duration = 1.0f;
    c.lifetime = {0.4f, 0.4f};
    c.startSpeed = {0.0f, 0.0f};
    c.gravity = {0.0f, -10.0f};
    ParticleSystem& ps = MakeSystem(rt, c, {3, 4, 0});
    EXPECT_EQ(ps.ParticleCount(), 20) << "the time-0 burst goes off on play";
    EXPECT_EQ(ps.Particles()[0].position, Vector2(3, 4));
    ps.Simulate(0.2f);
    EXPECT_EQ(ps.ParticleCount(), 20);
    // Updating speed before position in one step gives a speed of 2 and a drop of 0.4, which
    // passes the bound of 0.3. The exact fall, 10 * 0.2 * 0.2 / 2, is only 0.2, so this check
    // depends on how the step is integrated.
    EXPECT_LT(ps.Particles()[0].position.y, 4.0f - 0.3f);
    ps.Simulate(0.21f);
    EXPECT_EQ(ps.ParticleCount(), 0) << "gone after 0.4 s";
    // The clock reaches 0.51 s, just past the second burst, whose particles are gone by about 0.9
    // s.
    ps.Simulate(0.1f);
    EXPECT_EQ(ps.ParticleCount(), 5) << "the 0.5 s burst, once";
    ps.Simulate(1.0f);
    EXPECT_FALSE(ps.IsPlaying()) << "a one-shot ends after its duration";
    EXPECT_EQ(ps.ParticleCount(), 0);
}

TEST(Particles, RateEmitsOverTimeUpToTheCapAndStopClears) {
    Runtime rt;
    ParticleSystemConfig c;
    c.emissionRate = 100.0f;
    c.lifetime = {10.0f, 10.0f};
    c.maxParticles = 150;
    ParticleSystem& ps = MakeSystem(rt, c);
    // Each call emits 100 * 0.05 = 5 particles. The 50 calls together would make 250, and with a
    // lifetime of 10 s none dies, so only the cap holds the count at 150.
    for (int i = 0; i < 10; ++i)
        ps.Simulate(0.05f);
    EXPECT_EQ(ps.ParticleCount(), 50);
    for (int i = 0; i < 40; ++i)
        ps.Simulate(0.05f);
    EXPECT_EQ(ps.ParticleCount(), 150);
    ps.Stop();
    ps.Simulate(0.5f);
    EXPECT_EQ(ps.ParticleCount(), 150) << "stopping lets the living ones live";
    EXPECT_TRUE(ps.IsAlive());
    ps.Stop(true);
    EXPECT_EQ(ps.ParticleCount(), 0);
    EXPECT_FALSE(ps.IsAlive());
}

TEST(Particles, LocalSpaceFollowsTheEmitterWorldSpaceStaysBehind) {
    Runtime rt;
    ParticleSystemConfig c;
    c.emissionRate = 0.0f;
    c.startSpeed = {0.0f, 0.0f};
    c.lifetime = {5.0f, 5.0f};
    c.worldSpace = false;
    ParticleSystem& local = MakeSystem(rt, c, {1, 0, 0});
    c.worldSpace = true;
    ParticleSystem& world = MakeSystem(rt, c, {1, 0, 0});
    local.Emit(1);
    world.Emit(1);
    // Both emitters move after emitting, with no simulation in between, so a difference in
    // position comes from the space alone.
    local.GetTransform().SetLocalPosition({5, 0, 0});
    world.GetTransform().SetLocalPosition({5, 0, 0});
    EXPECT_EQ(local.Particles()[0].position, Vector2(0, 0)) << "relative to the emitter";
    EXPECT_EQ(world.Particles()[0].position, Vector2(1, 0)) << "where it was born";
}

TEST(Particles, CopiesStartEmptyWithTheirOwnStream) {
    Runtime rt;
    ParticleSystemConfig c;
    c.startSpeed = {1.0f, 5.0f};
    c.spread = 360.0f;
    ParticleSystem& original = MakeSystem(rt, c);
    original.Emit(5);
    GameObject& copyObject = rt.Instantiate(original.GetGameObject());
    ParticleSystem& copy = *copyObject.GetComponent<ParticleSystem>();
    EXPECT_EQ(copy.ParticleCount(), 0);
    copy.Emit(1);
    original.Emit(1);
    // Index 5 is the particle just emitted, after the first five. Had the copy taken over the
    // state of the original's random stream, both would have drawn the same velocity here.
    EXPECT_NE(copy.Particles()[0].velocity, original.Particles()[5].velocity);
}

TEST(Particles, SameSeedSameEffectAndTheGameRandomIsUntouched) {
    Runtime a({.seed = 3}), b({.seed = 3});
    ParticleSystemConfig c;
    c.seed = 42;
    c.startSpeed = {1.0f, 5.0f};
    ParticleSystem& pa = MakeSystem(a, c);
    ParticleSystem& pb = MakeSystem(b, c);
    pa.Emit(10);
    pb.Emit(10);
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pa.Particles()[i].velocity, pb.Particles()[i].velocity);
    Runtime untouched({.seed = 3});
    // Had the ten particles drawn on the game's own random numbers, `a` would be ahead of a fresh
    // Runtime with the same seed.
    EXPECT_EQ(a.GetRandom().NextBits(), untouched.GetRandom().NextBits());
}

}  // namespace
}  // namespace Engine
