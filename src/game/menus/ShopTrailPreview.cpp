/*
 * Draws a ball flying across a shop card with its trail, stepping a particle system by hand.
 * ShowTrail loads the preset and runs it ahead, so even a stopped preview shows a grown trail.
 * Play and Stop only decide whether Update goes on stepping, and DrawUi draws the current state.
 */
#include "game/menus/ShopTrailPreview.h"

#include <cmath>
#include <functional>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/DrawContext.h"
#include "engine/render/SpriteLibrary.h"
#include "game/course/BallTrail.h"

namespace Gorsefield {
namespace {

// A still picture is the preview after this long: the trail grown to its length.
constexpr float kWarmSeconds = 1.2f;
// Makes the warm-up about 36 small steps, so the trail is laid along the ball's path and not in
// one spot.
constexpr float kWarmStep = 1.0f / 30.0f;
constexpr float kBallSize = 1.0f;

}  // namespace

// Points the copied card at its own particle system; otherwise it would go on using the
// template's.
void ShopTrailPreview::OnCloned(const Engine::CloneMap& map) {
    Engine::Graphic::OnCloned(map);
    _particles = map.Map(_particles.Get());
}

bool ShopTrailPreview::ShowTrail(const std::string& templateName) {
    // Cards are set up every time the shop opens; a card showing this trail already keeps it.
    if (_loaded && templateName == _shown) return true;
    // A failed load leaves _loaded false, so asking for the same name again retries it.
    _shown = templateName;
    Engine::ParticleSystem* particles = _particles.Get();
    _loaded = false;
    _playing = false;
    _time = 0.0f;
    if (!particles) return false;
    particles->Stop(true);
    auto& library = GetGameObject().GetRuntime().GetSubsystem<Engine::SpriteLibrary>();
    const auto file = TrailPresetPath(library.ContentRoot(), templateName);
    BallTrailPreset preset;
    std::string error;
    if (!file || !LoadBallTrailPreset(*file, preset, error)) {
        Engine::Log::Warning("SHOP - no preview for the trail \"" + templateName + "\"");
        return false;
    }
    // The holder never moves with the card; particles are placed in the preview's own space.
    preset.config.worldSpace = true;
    preset.config.playOnAwake = false;
    // Seeding from the name starts a trail from the same seed whenever it is loaded during a run.
    preset.config.seed = 1 + std::hash<std::string>{}(templateName);
    particles->Config() = preset.config;
    particles->SetSprite(preset.sprite.empty() ? library.ParticleDisc()
                                               : library.LoadSprite(preset.sprite));
    _loaded = true;
    particles->Play();
    for (float t = 0.0f; t < kWarmSeconds; t += kWarmStep)
        Step(kWarmStep);
    return true;
}

void ShopTrailPreview::Play() {
    // Has no effect until a trail has loaded.
    _playing = _loaded;
}

void ShopTrailPreview::Stop() {
    _playing = false;
}

float ShopTrailPreview::BallX() const {
    // Needs a crossingSeconds above zero. With 2 seconds and a crossing of 8, a time of 2.5 gives
    // phase 0.25 and x = -2.
    const float phase = std::fmod(_time, crossingSeconds) / crossingSeconds;
    return (phase - 0.5f) * crossing;
}

void ShopTrailPreview::Step(float dt) {
    Engine::ParticleSystem* particles = _particles.Get();
    if (!particles) return;
    _time += dt;
    // Moves the emitter before simulating, so new particles start at the ball's new place.
    particles->GetTransform().SetPosition({BallX(), 0.0f, 0.0f});
    particles->Simulate(dt);
}

void ShopTrailPreview::Update() {
    if (_playing) Step(Engine::Time::DeltaTime());
}

void ShopTrailPreview::DrawUi(Engine::DrawContext& context, const Engine::Affine2& toScreen,
                              Engine::Rect local, float, float alpha) {
    Engine::ParticleSystem* particles = _particles.Get();
    if (!_loaded || !particles || alpha <= 0.0f) return;
    // Puts the origin at the middle of the card's preview area, matching BallX, which is centred
    // on 0.
    const Engine::Affine2 space = toScreen * Engine::Affine2::Trs({local.x + local.width * 0.5f,
                                                                   local.y + local.height * 0.5f},
                                                                  0.0f, {scale, scale});
    particles->Draw(context, space);
    if (_ball.Valid()) {
        const float x = BallX();
        context.DrawSprite(_ball, {x - kBallSize * 0.5f, -kBallSize * 0.5f, kBallSize, kBallSize},
                           space, DrawColor(alpha));
    }
}

}  // namespace Gorsefield
