#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/render/ParticleSystem.h"
#include "engine/ui/Graphic.h"

namespace Gorsefield {

// A ball trail's particles flying inside a card: a ball crosses the card from left to right
// again and again with the trail's own particles behind it. The particles live on an inactive
// child, so no camera draws them in the world; this widget moves, steps and draws them in its
// own rectangle. Stopped, it keeps its last picture.
class ShopTrailPreview : public Engine::Graphic {
public:
    // Scene content: the particles' holder, and the ball's picture.
    void SetParticles(Engine::ParticleSystem* particles) { _particles = particles; }
    Engine::ParticleSystem* Particles() const { return _particles.Get(); }
    void SetBall(Engine::Sprite ball) { _ball = std::move(ball); }

    // Loads the trail's preset (its particle-template name); false, showing nothing, when it
    // cannot be read. The preview starts stopped with a still picture.
    bool ShowTrail(const std::string& templateName);
    void Play();
    void Stop();
    bool Playing() const { return _playing; }

    // Canvas units per particle unit, and one crossing's length in particle units and seconds.
    float scale = 70.0f;
    float crossing = 9.0f;
    float crossingSeconds = 1.6f;

    void DrawUi(Engine::DrawContext& context, const Engine::Affine2& toScreen, Engine::Rect local,
                float canvasScale, float alpha) override;

protected:
    void Update() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void Step(float dt);
    float BallX() const;

    Engine::WeakRef<Engine::ParticleSystem> _particles;
    Engine::Sprite _ball;
    std::string _shown;
    float _time = 0.0f;
    bool _playing = false;
    bool _loaded = false;
};

}  // namespace Gorsefield
