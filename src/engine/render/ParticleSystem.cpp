/*
 * Simulates and draws a particle effect. Each update ages and moves the living particles, removes
 * the expired ones, then advances the playback clock and emits whatever bursts and steady rate
 * that step covers. Emission goes through one spawn routine that draws on the effect's own random
 * stream, which is seeded before first use. Drawing only reads the particles, deriving size and
 * colour from their age.
 */
#include "engine/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteLibrary.h"

namespace Engine {

void ParticleSystem::Awake() {
    if (config_.playOnAwake) Play();
}

void ParticleSystem::Update() {
    Simulate(Time::DeltaTime());
}

void ParticleSystem::EnsureSeeded() {
    if (seeded_) return;
    // Its own stream, so effects never shift the game's random sequence.
    const auto id = static_cast<std::uint64_t>(GetInstanceID());
    // Seeded once per object, so playing again continues the stream rather than repeating it.
    random_.Seed(config_.seed != 0 ? config_.seed : 0x9e3779b97f4a7c15ull ^ id);
    seeded_ = true;
}

void ParticleSystem::Play() {
    EnsureSeeded();
    playing_ = true;
    time_ = 0.0f;
    emitDebt_ = 0.0f;
    // Bursts at time zero go off at once.
    for (const ParticleBurst& b : config_.bursts) {
        if (b.time <= 0.0f) Emit(b.count);
    }
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    if (clear) particles_.clear();
}

void ParticleSystem::Emit(int count) {
    EnsureSeeded();
    for (int i = 0; i < count; ++i)
        SpawnOne();
}

void ParticleSystem::SpawnOne() {
    // At the limit new particles are dropped, not queued for later.
    if (static_cast<int>(particles_.size()) >= config_.maxParticles) return;
    const auto pick = [this](Vector2 range) { return random_.Range(range.x, range.y); };
    Particle p;
    // The floor keeps the age / lifetime division in Draw away from zero.
    p.lifetime = std::max(0.01f, pick(config_.lifetime));
    const float speed = pick(config_.startSpeed);
    const float angle = config_.direction + random_.Range(-0.5f, 0.5f) * config_.spread;
    Vector2 dir{std::cos(angle * Mathf::Deg2Rad), std::sin(angle * Mathf::Deg2Rad)};
    // The square root spreads particles evenly over the disc's area; a plain random radius would
    // crowd the centre. A draw of 0.25 gives half the radius, which encloses a quarter of the
    // area.
    const float radius = config_.shapeRadius * std::sqrt(random_.Value());
    const float around = random_.Range(0.0f, 360.0f) * Mathf::Deg2Rad;
    Vector2 offset{std::cos(around) * radius, std::sin(around) * radius};
    const float t = random_.Value();
    p.color = Color::Lerp(config_.startColorMin, config_.startColorMax, t);
    p.size = std::max(0.0f, pick(config_.startSize));
    if (config_.worldSpace && GetGameObject().ActiveInHierarchy()) {
        const Transform& tr = GetTransform();
        // Normalised so the emitter's scale does not change the particle's speed.
        dir = tr.TransformDirection(dir).Normalized();
        p.position = tr.TransformPoint(offset).XY();
    } else if (config_.worldSpace) {
        // With an inactive object only the emitter's position is applied, so its rotation and
        // scale affect neither offset nor direction.
        p.position = GetTransform().Position().XY() + offset;
    } else {
        p.position = offset;
    }
    p.velocity = dir * speed;
    particles_.push_back(p);
}

void ParticleSystem::Simulate(float dt) {
    if (dt <= 0.0f) return;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += config_.gravity * dt;
        // Clamped so a long step stops the particle instead of reversing it: drag 4 over 0.5 s
        // would give a factor of -1.
        if (config_.drag > 0.0f) p.velocity *= std::max(0.0f, 1.0f - config_.drag * dt);
        p.position += p.velocity * dt;
    }
    // Expired particles go before anything is emitted, which frees room under the limit and leaves
    // newborns at age zero for this step.
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (!playing_) return;
    const float before = time_;
    time_ += dt;
    const float cycle = std::max(config_.duration, 1e-3f);
    // Bursts whose time passed in this step, in every cycle crossed.
    for (const ParticleBurst& b : config_.bursts) {
        if (b.time <= 0.0f) {
            // Play already fired these for the first cycle, so only cycle boundaries crossed
            // count. With a 5 s cycle, a step from 4.9 to 5.1 crosses one.
            const int crossed = static_cast<int>(std::floor(time_ / cycle)) -
                                static_cast<int>(std::floor(before / cycle));
            if (config_.looping && crossed > 0) Emit(b.count * crossed);
            continue;
        }
        for (float start = std::floor(before / cycle) * cycle; start <= time_; start += cycle) {
            const float at = start + b.time;
            // Open at the start and closed at the end, so a burst landing exactly on a step's edge
            // fires in one step, not two.
            if (at > before && at <= time_ && (config_.looping || start == 0.0f)) Emit(b.count);
            if (!config_.looping) break;
        }
    }
    // A one-shot effect emits only up to its duration: a step from 4.9 to 5.2 s of a 5 s effect
    // counts 0.1 s.
    const float emitEnd = config_.looping ? time_ : std::min(time_, cycle);
    const float emitting = std::max(0.0f, emitEnd - std::min(before, emitEnd));
    // Fractions of a particle carry over between steps. At 10 a second and 0.016 s steps the debt
    // grows by 0.16, so the seventh step emits one and keeps 0.12.
    emitDebt_ += config_.emissionRate * emitting;
    const int n = static_cast<int>(emitDebt_);
    emitDebt_ -= static_cast<float>(n);
    Emit(n);
    if (!config_.looping && time_ >= cycle) playing_ = false;
}

// Keys must be in ascending time order. Before the first key and after the last, the nearest key's
// colour holds.
Color ParticleSystem::ColorOverLife(float t) const {
    const auto& keys = config_.colorOverLife;
    if (keys.empty()) return Color::White();
    if (t <= keys.front().time) return keys.front().color;
    for (std::size_t i = 1; i < keys.size(); ++i) {
        if (t <= keys[i].time) {
            const float span = keys[i].time - keys[i - 1].time;
            return Color::Lerp(keys[i - 1].color, keys[i].color,
                               span > 0.0f ? (t - keys[i - 1].time) / span : 1.0f);
        }
    }
    return keys.back().color;
}

void ParticleSystem::Draw(DrawContext& ctx, const Affine2& worldToScreen) {
    if (particles_.empty()) return;
    // Without a sprite of its own, the effect fetches the library's disc on its first draw with
    // living particles and keeps it.
    if (!sprite_.Valid())
        sprite_ = GetGameObject().GetRuntime().GetSubsystem<SpriteLibrary>().ParticleDisc();
    const Sprite& sprite = sprite_;
    Affine2 space = worldToScreen;
    if (!config_.worldSpace) {
        const Transform& t = GetTransform();
        const Vector3 s = t.LossyScale();
        // Local particles get the emitter's current transform here, so they follow it as it moves.
        space = worldToScreen * Affine2::Trs(t.Position().XY(), t.Rotation(), {s.x, s.y});
    }
    for (const Particle& p : particles_) {
        const float life = Mathf::Clamp01(p.age / p.lifetime);
        const float size = p.size * Mathf::LerpUnclamped(config_.sizeStart, config_.sizeEnd, life);
        if (size <= 0.0f) continue;
        const Color c = p.color * ColorOverLife(life);
        ctx.DrawSprite(sprite, {p.position.x - size * 0.5f, p.position.y - size * 0.5f, size, size},
                       space, c);
    }
}

}  // namespace Engine
