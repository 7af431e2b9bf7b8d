#pragma once

#include <climits>
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/Flag.h"
#include "game/course/PieceStrip.h"
#include "game/course/PreviousBestController.h"
#include "game/course/SpritePool.h"

namespace Gorsefield {

class GameManager;

// The endless fairway: equal pieces laid left to right from the tee, back to the view's left edge.
// Pieces that fall behind the view go back to their pool and come out again at the right end; flag
// pieces arrive at the pieces the flag manager names.
class EnvironmentController : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;
    static constexpr int kExtraPieces = 3;
    static constexpr float kSeamOffset = 0.009f;

    // Scene content.
    void SetGroundPool(SpritePool* pool) { _groundPool = pool; }
    void SetFlagPool(SpritePool* pool) { _flagPool = pool; }
    void SetPreviousBestSign(PreviousBestController* sign) { _previousBestSign = sign; }
    void SetGroundSprites(std::vector<Engine::Sprite> looks) { _groundSprites = std::move(looks); }
    // The view the strip covers; the main camera when none is set.
    void SetCamera(Engine::Camera* camera) { _camera = camera; }
    // The ball's tee: piece n is laid with its middle n widths past it, so a flag's cup stands
    // at the distance its flag names. Without one the strip starts at the view's left edge.
    void SetTeeX(float x) { _teeX = x; }

    // Returns every piece to its pool and lays the strip again.
    void Reset();
    void HandleStateChanged(GameStates current, GameStates previous);

    const std::vector<Engine::SpriteRenderer*>& ActivePieces() const { return _strip.Active(); }
    int PiecesNeeded() const { return _strip.PiecesNeeded(); }
    int PiecesUsed() const { return _piecesUsed; }
    float SpriteWidth() const { return _strip.Width(); }
    bool SetUp() const { return _setUp; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    Engine::Routine Setup();
    void EnsurePools();
    Engine::Camera* ViewCamera() const;
    Engine::SpriteRenderer* GetGroundType();
    void AdvanceLook(Engine::SpriteRenderer& piece);
    void ReturnPiece(Engine::SpriteRenderer& piece);
    PieceStrip::Hooks StripHooks();
    Flag NextFlag();

    Engine::WeakRef<SpritePool> _groundPool;
    Engine::WeakRef<SpritePool> _flagPool;
    Engine::WeakRef<PreviousBestController> _previousBestSign;
    Engine::WeakRef<Engine::Camera> _camera;
    Engine::WeakRef<GameManager> _gameManager;
    std::vector<Engine::Sprite> _groundSprites;
    int _groundTracker = 0;
    PieceStrip _strip;
    float _groundPieceYardage = 0.0f;
    std::optional<float> _teeX;
    // No flag ahead until the flag manager names one.
    Flag _nextFlag{0.0f, false, INT_MAX};
    int _piecesUsed = 0;
    bool _signSet = false;
    bool _poolsReady = false;
    bool _setUp = false;
    Engine::RoutineId _setupRoutine{};
};

}  // namespace Gorsefield
