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

void ParallaxController::EnsurePool() {
    if (_poolReady) return;
    _poolReady = true;
    if (SpritePool* pool = _spritePool.Get()) pool->Init();
}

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
    _piecesNeeded = screen.PiecesNeeded(w1, _settings.extraPieces);
    _activeSprites.push_back(first);

    _spriteWidth = w1;
    for (const Engine::Sprite& look : _groundSprites)
        _spriteWidth = std::max(_spriteWidth, look.Size().x);

    const float xs = w1 * 0.5f + screen.leftEdge + _settings.initialOffset;
    const float y0 = GetTransform().Position().y;
    first->GetTransform().SetPosition({xs, y0, 0.0f});
    for (int i = 0; i < _piecesNeeded; ++i) {
        Engine::SpriteRenderer* piece = pool->GetPooledObject();
        if (!piece) continue;
        AdvanceGroundPiece(*piece);
        const float x = xs + w1 * static_cast<float>(i + 1) +
                        static_cast<float>(i) * _settings.xSpacing - kSeamOffset;
        const float y = y0 + Engine::Random::Range(-_settings.ySpacing, _settings.ySpacing);
        piece->GetTransform().SetPosition({x, y, 0.0f});
        _activeSprites.push_back(piece);
    }
    _setUp = true;
}

void ParallaxController::Reset() {
    if (SpritePool* pool = _spritePool.Get()) {
        for (Engine::SpriteRenderer* piece : _activeSprites)
            pool->ReturnPooledObject(piece);
        for (Engine::SpriteRenderer* piece : _spritesToAdd)
            pool->ReturnPooledObject(piece);
    }
    _activeSprites.clear();
    _spritesToAdd.clear();
    _setUp = false;
    GetTransform().SetPosition(_startPosition);
    SetupEnvironment();
}

void ParallaxController::HandleStateChanged(GameStates /*current*/, GameStates previous) {
    if (previous == GameStates::Reset) Reset();
}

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
    if (_settings.alwaysMove && std::fabs(drift) > std::fabs(shift)) shift = -drift;
    const Engine::Vector3 p = GetTransform().Position();
    MoveTowards({p.x + shift, p.y, p.z});
}

void ParallaxController::QueuePiece() {
    if (static_cast<int>(_activeSprites.size()) >= _piecesNeeded) return;
    if (SpritePool* pool = _spritePool.Get())
        if (Engine::SpriteRenderer* piece = pool->GetPooledObject()) _spritesToAdd.push_back(piece);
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
    if (!_setUp || !camera || _spriteWidth <= 0.0f) return;
    const EnvironmentScreen screen = EnvironmentScreen::Of(*camera);
    const int needed = screen.PiecesNeeded(_spriteWidth, _settings.extraPieces);
    if (needed > _piecesNeeded) {
        const int more = needed - _piecesNeeded;
        _piecesNeeded = needed;
        for (int i = 0; i < more; ++i)
            QueuePiece();
    } else if (needed < _piecesNeeded) {
        _piecesNeeded = needed;
    }

    const float limit =
        screen.leftEdge - _spriteWidth * static_cast<float>(_settings.extraPieces) / 2.0f;
    _activeSpritesClone = _activeSprites;
    SpritePool* pool = _spritePool.Get();
    for (Engine::SpriteRenderer* piece : _activeSpritesClone) {
        if (piece->GetTransform().Position().x >= limit) continue;
        _lastPiecePosition = piece->GetTransform().Position();
        std::erase(_activeSprites, piece);
        if (pool) pool->ReturnPooledObject(piece);
        QueuePiece();
    }
    while (!_spritesToAdd.empty()) {
        Engine::SpriteRenderer* piece = _spritesToAdd.front();
        _spritesToAdd.pop_front();
        AdvanceGroundPiece(*piece);
        const Engine::Vector3 last = _activeSprites.empty()
                                         ? _lastPiecePosition
                                         : _activeSprites.back()->GetTransform().Position();
        const float dy = Engine::Random::Range(-_settings.ySpacing, _settings.ySpacing);
        piece->GetTransform().SetPosition(
            {last.x + _spriteWidth + _settings.xSpacing - kSeamOffset, last.y + dy, 0.0f});
        _activeSprites.push_back(piece);
    }
}

}  // namespace Gorsefield
