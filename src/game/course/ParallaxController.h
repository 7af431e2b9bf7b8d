#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/CameraController.h"
#include "game/course/PieceStrip.h"
#include "game/course/SpritePool.h"

namespace Gorsefield {

class GameManager;

// Every default of one background layer; the scene's tuning fills it.
struct ParallaxSettings {
    // Share of the camera's x motion the layer follows: 1 stays fixed on screen, 0 in the world.
    float parallaxSpeed = 0.5f;
    float xSpacing = 0.0f;       // extra gap between pieces (world units)
    float ySpacing = 0.0f;       // random vertical offsets within ± this (world units)
    float initialOffset = 0.0f;  // x offset of the first piece (world units)
    bool followOrder = true;     // looks in turn; false picks the first look about half the time
    bool alwaysMove = false;     // drift left even while the camera is still
    float nonGameMovementSpeed = 0.0f;  // drift per frame before the parallax share
    int extraPieces = 2;
};

// One background layer built from pooled pieces, recycled like the fairway and moved by a
// share of the camera's motion to give depth.
class ParallaxController : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;
    static constexpr float kLerpDuration = 1.0f;
    static constexpr float kSeamOffset = 0.009f;

    // Scene content.
    void SetSpritePool(SpritePool* pool) { _spritePool = pool; }
    void SetGroundSprites(std::vector<Engine::Sprite> looks) { _groundSprites = std::move(looks); }
    void SetSettings(const ParallaxSettings& settings) { _settings = settings; }
    void SetCamera(Engine::Camera* camera) { _camera = camera; }
    void SetCameraController(CameraController* controller) { _cameraController = controller; }

    // Lays the layer's pieces from the view's left edge.
    void SetupEnvironment();
    // Back to the start position and laid again.
    void Reset();
    // The camera moved `cameraDelta` in x this frame.
    void Move(float cameraDelta);
    void HandleStateChanged(GameStates current, GameStates previous);
    // Next look by the layer's rule; r is the rounded draw used when not in order.
    void AdvanceGroundPiece(Engine::SpriteRenderer& piece);

    const std::vector<Engine::SpriteRenderer*>& ActivePieces() const { return _strip.Active(); }
    int PiecesNeeded() const { return _strip.PiecesNeeded(); }
    int GroundTracker() const { return _groundTracker; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Camera* ViewCamera() const;
    void EnsurePool();
    PieceStrip::Hooks StripHooks();
    void MoveTowards(Engine::Vector3 target);

    Engine::WeakRef<SpritePool> _spritePool;
    Engine::WeakRef<Engine::Camera> _camera;
    Engine::WeakRef<CameraController> _cameraController;
    Engine::WeakRef<GameManager> _gameManager;
    std::vector<Engine::Sprite> _groundSprites;
    ParallaxSettings _settings;
    float _lerpPositionValue = 0.0f;
    int _groundTracker = 0;
    PieceStrip _strip;
    bool _poolReady = false;
    bool _setUp = false;
    Engine::Vector3 _startPosition{};
};

}  // namespace Gorsefield
