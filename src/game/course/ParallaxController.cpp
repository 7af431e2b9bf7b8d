/*
 * Lays a row of pooled sprites across the view and shifts the layer to suggest depth.
 * SetupEnvironment fills the strip, and from then on Update recycles pieces while the state is
 * Ball. Movement has two sources: the camera's event drives Move during Ball, and Update applies a
 * steady drift in other states when alwaysMove is set. Both go through MoveTowards and share
 * _lerpPositionValue, which eases the motion in. Leaving the Reset state rebuilds the whole layer.
 */
#include "game/course/ParallaxController.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Easing.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "game/core/GameManager.h"
#include "game/course/CameraController.h"
#include "game/course/EnvironmentScreen.h"

namespace Gorsefield {

void ParallaxController::Awake() {
    EnsurePool();
    _startPosition = GetTransform().Position();
}

// Called from both Awake and SetupEnvironment, so the layer can be laid before Awake has run. The
// flag limits Init to one call, so the pool must be assigned before the first of them.
void ParallaxController::EnsurePool() {
    if (_poolReady) return;
    _poolReady = true;
    if (SpritePool* pool = _spritePool.Get()) pool->Init();
}

// The camera controller must be assigned by now, because this is the only place that subscribes to
// it.
void ParallaxController::Start() {
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &ParallaxController::HandleStateChanged);
    if (CameraController* camera = _cameraController.Get())
        camera->OnPositionUpdated.Attach(this, &ParallaxController::Move);
}

void ParallaxController::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &ParallaxController::HandleStateChanged);
    if (CameraController* camera = _cameraController.Get())
        camera->OnPositionUpdated.Detach(this, &ParallaxController::Move);
}

Engine::Camera* ParallaxController::ViewCamera() const {
    Engine::Camera* camera = _camera.Get();
    return camera ? camera : Engine::Camera::Main();
}

void ParallaxController::AdvanceGroundPiece(Engine::SpriteRenderer& piece) {
    if (_groundSprites.empty()) return;
    if (!_settings.followOrder) {
        // The draw is rounded to a whole number from 0 to 100. An odd result such as 37 gives the
        // first look and leaves the tracker alone; an even one takes the tracker's look and
        // advances it.
        const int r = static_cast<int>(std::nearbyint(100.0f * Engine::Random::Value()));
        if (r % 2 != 0) {
            piece.SetSprite(_groundSprites.front());
            return;
        }
    }
    piece.SetSprite(_groundSprites[static_cast<std::size_t>(_groundTracker)]);
    _groundTracker = (_groundTracker + 1) % static_cast<int>(_groundSprites.size());
}

void ParallaxController::SetupEnvironment() {
    EnsurePool();
    SpritePool* pool = _spritePool.Get();
    Engine::Camera* camera = ViewCamera();
    if (!pool || !camera) {
        Engine::Log::Error("PARALLAX - " + GetGameObject().Name() +
                           " needs a sprite pool and a camera");
        return;
    }
    Engine::SpriteRenderer* first = pool->GetPooledObject();
    if (!first) return;
    AdvanceGroundPiece(*first);
    const float w1 = first->Bounds().width;
    const EnvironmentScreen screen = EnvironmentScreen::Of(*camera);
    // The first piece sets the layout; the widest look spaces the recycled ones.
    float width = w1;
    for (const Engine::Sprite& look : _groundSprites)
        width = std::max(width, look.Size().x);
    // The count comes from the first piece's own width, while the strip keeps the widest look's
    // width for recycling.
    _strip.Begin(width, screen.PiecesNeeded(w1, _settings.extraPieces));
    _strip.Add(*first);

    // Half a width is added because positions are piece centres. With w1 10, a left edge of -20
    // and no offset or spacing, the centres fall at -15, -5.009 and 4.991.
    const float xs = w1 * 0.5f + screen.leftEdge + _settings.initialOffset;
    const float y0 = GetTransform().Position().y;
    first->GetTransform().SetPosition({xs, y0, 0.0f});
    for (int i = 0; i < _strip.PiecesNeeded(); ++i) {
        Engine::SpriteRenderer* piece = pool->GetPooledObject();
        // x depends on i, so an exhausted pool leaves gaps without shifting later pieces.
        if (!piece) continue;
        AdvanceGroundPiece(*piece);
        const float x = xs + w1 * static_cast<float>(i + 1) +
                        static_cast<float>(i) * _settings.xSpacing - kSeamOffset;
        const float y = y0 + Engine::Random::Range(-_settings.ySpacing, _settings.ySpacing);
        piece->GetTransform().SetPosition({x, y, 0.0f});
        _strip.Add(*piece);
    }
    _setUp = true;
}

// The old pieces must go back first, since Begin does not empty the strip. The position is
// restored before laying because SetupEnvironment takes the row's height from it.
void ParallaxController::Reset() {
    _strip.Clear(StripHooks());
    _setUp = false;
    GetTransform().SetPosition(_startPosition);
    SetupEnvironment();
}

void ParallaxController::HandleStateChanged(GameStates /*current*/, GameStates previous) {
    if (previous == GameStates::Reset) Reset();
}

// Covers only a share of the way to the target, the cube of the clamped counter: at 0.5 the layer
// moves 0.125 of the step, and from 1 onwards all of it.
void ParallaxController::MoveTowards(Engine::Vector3 target) {
    const float t =
        Engine::Mathf::Clamp01(Engine::Easing::CubicIn(Engine::Mathf::Clamp01(_lerpPositionValue)));
    const Engine::Vector3 p = GetTransform().Position();
    GetTransform().SetPosition(p + (target - p) * t);
}

void ParallaxController::Move(float cameraDelta) {
    GameManager* game = _gameManager.Get();
    if (!game || game->State() != GameStates::Ball) return;
    _lerpPositionValue += Engine::Time::DeltaTime() / kLerpDuration;
    float shift = _settings.parallaxSpeed * cameraDelta;
    const float drift = _settings.nonGameMovementSpeed * _settings.parallaxSpeed;
    // The larger of the two motions wins; they are not added. With parallaxSpeed 0.5, a
    // cameraDelta of 0.02 gives 0.01, and a nonGameMovementSpeed of 0.1 gives a drift of 0.05, so
    // the layer moves 0.05 left.
    if (_settings.alwaysMove && std::fabs(drift) > std::fabs(shift)) shift = -drift;
    const Engine::Vector3 p = GetTransform().Position();
    MoveTowards({p.x + shift, p.y, p.z});
}

// The hooks capture this, so they are built afresh for each strip call and not stored.
PieceStrip::Hooks ParallaxController::StripHooks() {
    return {
        .take = [this]() -> Engine::SpriteRenderer* {
            SpritePool* pool = _spritePool.Get();
            return pool ? pool->GetPooledObject() : nullptr;
        },
        .giveBack =
            [this](Engine::SpriteRenderer& piece) {
                if (SpritePool* pool = _spritePool.Get()) pool->ReturnPooledObject(&piece);
            },
        .place =
            [this](Engine::SpriteRenderer& piece, const Engine::Vector3& last) {
                // The look draws before the height: seeded runs rely on that order.
                AdvanceGroundPiece(piece);
                const float dy = Engine::Random::Range(-_settings.ySpacing, _settings.ySpacing);
                return Engine::Vector3{last.x + _strip.Width() + _settings.xSpacing - kSeamOffset,
                                       last.y + dy, 0.0f};
            },
    };
}

void ParallaxController::Update() {
    GameManager* game = _gameManager.Get();
    if (!game) return;
    if (game->State() != GameStates::Ball) {
        if (!_settings.alwaysMove) return;
        _lerpPositionValue += Engine::Time::DeltaTime() / kLerpDuration;
        const Engine::Vector3 p = GetTransform().Position();
        MoveTowards({p.x - _settings.nonGameMovementSpeed * _settings.parallaxSpeed, p.y, p.z});
        return;
    }
    Engine::Camera* camera = ViewCamera();
    // Recycling needs a laid strip and a positive width, because the width sets both the cut-off
    // on the left and the step to the next piece.
    if (!_setUp || !camera || _strip.Width() <= 0.0f) return;
    _strip.Recycle(EnvironmentScreen::Of(*camera), _settings.extraPieces, StripHooks());
}

}  // namespace Gorsefield
