#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Random.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Renderable.h"
#include "engine/render/Sprite.h"

namespace Engine {

struct ParticleBurst {
    float time = 0.0f;  // seconds into each cycle
    int count = 10;
};

struct ColorKey {
    float time = 0.0f;  // 0..1 of a particle's life
    Color color;
};

// Every default of a particle effect. Ranges are {min, max}, picked per particle.
struct ParticleSystemConfig {
    float duration = 5.0f;  // one cycle, seconds
    bool looping = true;
    bool playOnAwake = true;
    float emissionRate = 10.0f;  // particles a second while playing
    std::vector<ParticleBurst> bursts;
    Vector2 lifetime{1.0f, 1.0f};
    Vector2 startSpeed{1.0f, 2.0f};  // world units a second
    Vector2 startSize{0.2f, 0.3f};   // world units
    Color startColorMin = Color::White();
    Color startColorMax = Color::White();
    std::vector<ColorKey> colorOverLife;  // multiplies the start colour; empty = unchanged
    float sizeStart = 1.0f;               // size multiplier at birth and at death
    float sizeEnd = 1.0f;
    Vector2 gravity{0.0f, 0.0f};  // world units a second squared
    float drag = 0.0f;            // fraction of speed lost a second
    float direction = 90.0f;      // degrees, in the emitter's space
    float spread = 360.0f;        // full cone angle in degrees
    float shapeRadius = 0.0f;     // particles start within this disc
    bool worldSpace = true;       // false: particles move with the emitter
    int maxParticles = 500;
    std::uint64_t seed = 0;  // 0: derived from the object's instance id
};

// A small particle effect for trails, flames, explosions and coin bursts.
class ParticleSystem : public Renderable {
public:
    struct Particle {
        Vector2 position;  // world, or emitter-local when not in world space
        Vector2 velocity;
        Color color;
        float size = 1.0f;
        float age = 0.0f;
        float lifetime = 1.0f;
        float rotation = 0.0f;
    };

    ParticleSystem() = default;
    explicit ParticleSystem(ParticleSystemConfig config) : config_(std::move(config)) {}
    // A copy (a pooled effect) keeps the settings and starts empty, with its own stream.
    ParticleSystem(const ParticleSystem& other)
        : Renderable(other), config_(other.config_), sprite_(other.sprite_) {}

    ParticleSystemConfig& Config() { return config_; }
    const ParticleSystemConfig& Config() const { return config_; }
    void SetSprite(Sprite sprite) { sprite_ = std::move(sprite); }

    void Play();
    // Stops emitting; with `clear` the living particles go too.
    void Stop(bool clear = false);
    void Clear() { particles_.clear(); }
    void Emit(int count);
    bool IsPlaying() const { return playing_; }
    // Playing or still showing particles.
    bool IsAlive() const { return playing_ || !particles_.empty(); }
    int ParticleCount() const { return static_cast<int>(particles_.size()); }
    const std::vector<Particle>& Particles() const { return particles_; }
    float PlaybackTime() const { return time_; }

    // Advances by `dt` seconds; Update calls it with the frame's delta.
    void Simulate(float dt);

    void Draw(DrawContext& context, const Affine2& worldToScreen) override;

protected:
    void Awake() override;
    void Update() override;

private:
    Color ColorOverLife(float t) const;
    void SpawnOne();
    void EnsureSeeded();

    ParticleSystemConfig config_;
    Sprite sprite_;
    std::vector<Particle> particles_;
    RandomSource random_;
    bool seeded_ = false;
    bool playing_ = false;
    float time_ = 0.0f;
    float emitDebt_ = 0.0f;
};

}  // namespace Engine
