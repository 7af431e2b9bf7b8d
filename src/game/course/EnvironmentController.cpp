/*
 * Lays the fairway as a strip of pooled ground and flag pieces and recycles them as the camera
 * moves. Leaving the Reset state empties the strip and starts Setup, which waits for the flags,
 * measures a piece and lays the first row; Update then recycles during the Ball state. Both get
 * their pieces from GetGroundType, which reads _piecesUsed as the index of the next piece.
 */
#include "game/course/EnvironmentController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Runtime.h"
#include "game/core/GameManager.h"
#include "game/course/EnvironmentScreen.h"
#include "game/course/FlagManager.h"
#include "game/course/FlagSectionController.h"
#include "game/course/PreviousBestController.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

float LongestDrive() {
    const PlayerData* player = PlayerLoader::Player();
    // Without a player the result is 0, which GetGroundType takes as no earlier drive, so no sign
    // is set up.
    return player ? player->LongestDrive : 0.0f;
}

}  // namespace

void EnvironmentController::Awake() {
    EnsurePools();
    if (PreviousBestController* sign = _previousBestSign.Get()) sign->Hide();
}

void EnvironmentController::EnsurePools() {
    // Awake and Reset both call this; whichever comes first initialises the pools, and the other
    // finds the work done.
    if (_poolsReady) return;
    _poolsReady = true;
    if (SpritePool* pool = _groundPool.Get()) pool->Init();
    if (SpritePool* pool = _flagPool.Get()) pool->Init();
}

void EnvironmentController::Start() {
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &EnvironmentController::HandleStateChanged);
}

void EnvironmentController::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &EnvironmentController::HandleStateChanged);
}

void EnvironmentController::HandleStateChanged(GameStates /*current*/, GameStates previous) {
    if (previous == GameStates::Reset) Reset();
}

Engine::Camera* EnvironmentController::ViewCamera() const {
    Engine::Camera* camera = _camera.Get();
    return camera ? camera : Engine::Camera::Main();
}

void EnvironmentController::ReturnPiece(Engine::SpriteRenderer& piece) {
    // The tag alone picks the pool, so a ground piece without TAG_GROUND would end up among the
    // flag pieces.
    SpritePool* pool =
        piece.CompareTag(TallowmereConstants::TAG_GROUND) ? _groundPool.Get() : _flagPool.Get();
    if (pool) pool->ReturnPooledObject(&piece);
}

void EnvironmentController::Reset() {
    // The pools must be ready before Clear, whose hooks hand pieces back to them.
    EnsurePools();
    _strip.Clear(StripHooks());
    if (PreviousBestController* sign = _previousBestSign.Get()) sign->Hide();
    _signSet = false;
    _piecesUsed = 0;
    _groundPieceYardage = 0.0f;
    _setUp = false;
    // Stops a Setup that may still be waiting for flags, so that two routines never lay pieces
    // into the same strip.
    StopRoutine(_setupRoutine);
    _setupRoutine = StartRoutine(Setup());
}

Flag EnvironmentController::NextFlag() {
    FlagManager* flags = FlagManager::Instance();
    // With INT_MAX as the piece number the count stays below it, so every piece is plain ground.
    return flags ? flags->GetNextFlagPoint() : Flag{0.0f, false, INT_MAX};
}

void EnvironmentController::AdvanceLook(Engine::SpriteRenderer& piece) {
    // Flag pieces keep their own picture: a fairway look would cover the cup.
    if (_groundSprites.empty() || !piece.CompareTag(TallowmereConstants::TAG_GROUND)) return;
    // Wraps round: with three looks, 2 is followed by 0. Reset leaves the tracker alone, so a new
    // strip carries on from the last look.
    _groundTracker = (_groundTracker + 1) % static_cast<int>(_groundSprites.size());
    piece.SetSprite(_groundSprites[static_cast<std::size_t>(_groundTracker)]);
}

Engine::Routine EnvironmentController::Setup() {
    // Without a flag manager the strip is plain ground.
    while (FlagManager::Instance() && !FlagManager::Instance()->CheckFlagsSet())
        co_await Engine::NextFrame{};
    _nextFlag = NextFlag();

    SpritePool* groundPool = _groundPool.Get();
    Engine::Camera* camera = ViewCamera();
    if (!groundPool || !camera) {
        Engine::Log::Error("ENVIRONMENT - the fairway needs a ground pool and a camera");
        co_return;
    }
    Engine::SpriteRenderer* first = groundPool->GetPooledObject();
    if (!first) co_return;
    AdvanceLook(*first);
    // Measured after AdvanceLook, so this is the width of the picture in use; the whole strip is
    // spaced by it.
    const float w = first->Bounds().width;
    const EnvironmentScreen screen = EnvironmentScreen::Of(*camera);
    _strip.Begin(w, screen.PiecesNeeded(w, kExtraPieces));
    _strip.Add(*first);
    // Pieces before the tee's own only cover the view's left; they never hold a flag.
    const int beforeTee =
        _teeX ? std::max(0, static_cast<int>(std::ceil((*_teeX - w * 0.5f - screen.leftEdge) / w)))
              : 0;
    // With the tee at 0, a width of 10 and a left edge of -18, (0 - 5 + 18) / 10 = 1.3 rounds up
    // to 2 pieces before the tee, so the first centre is -20 and the third lands on the tee.
    const float x0 =
        _teeX ? *_teeX - static_cast<float>(beforeTee) * w : screen.leftEdge + w * 0.5f;
    // Counts up from below zero so that the tee's own piece has index 0: with two pieces before it
    // the indices run -2, -1, 0.
    _piecesUsed = -beforeTee;
    const float y0 = GetTransform().Position().y;
    first->GetTransform().SetPosition({x0, y0, 0.0f});
    _groundPieceYardage = w * TallowmereConstants::METERS_TO_YARDS_INTERNAL;
    for (int i = 1;; ++i) {
        ++_piecesUsed;
        // The count has already moved on when the loop ends, so Update's first recycled piece gets
        // the next index.
        if (i - 1 >= _strip.PiecesNeeded()) break;
        Engine::SpriteRenderer* piece = GetGroundType();
        if (!piece) continue;
        AdvanceLook(*piece);
        piece->GetTransform().SetPosition({x0 + static_cast<float>(i) * w - kSeamOffset, y0, 0.0f});
        _strip.Add(*piece);
    }
    _setUp = true;
}

Engine::SpriteRenderer* EnvironmentController::GetGroundType() {
    const float longest = LongestDrive();
    const float k = static_cast<float>(_piecesUsed);
    // True once per strip, at the first piece whose distance reaches the longest drive: with 10
    // yards a piece and a drive of 95, that is index 10.
    if (k * _groundPieceYardage >= longest && !_signSet && longest > 0.0f) {
        _signSet = true;
        if (PreviousBestController* sign = _previousBestSign.Get()) sign->SetupSign(longest);
    }
    if (_piecesUsed < _nextFlag.PieceNumber) {
        SpritePool* pool = _groundPool.Get();
        return pool ? pool->GetPooledObject() : nullptr;
    }
    SpritePool* pool = _flagPool.Get();
    Engine::SpriteRenderer* piece = pool ? pool->GetPooledObject() : nullptr;
    if (piece) {
        if (auto* section = piece->GetComponent<FlagSectionController>()) section->Init(_nextFlag);
    }
    // Moves on even when the flag pool had no piece, so that flag is skipped and not tried again
    // at the next index.
    _nextFlag = NextFlag();
    return piece;
}

PieceStrip::Hooks EnvironmentController::StripHooks() {
    return {
        .take = [this] { return GetGroundType(); },
        .giveBack = [this](Engine::SpriteRenderer& piece) { ReturnPiece(piece); },
        .place =
            [this](Engine::SpriteRenderer& piece, const Engine::Vector3& last) {
                AdvanceLook(piece);
                // Counted here and not in GetGroundType, because Setup's loop does its own
                // counting.
                ++_piecesUsed;
                return Engine::Vector3{last.x + _strip.Width() - kSeamOffset, last.y, 0.0f};
            },
    };
}

void EnvironmentController::Update() {
    GameManager* game = _gameManager.Get();
    if (!_setUp || !game || game->State() != GameStates::Ball) return;
    Engine::Camera* camera = ViewCamera();
    if (!camera || _strip.Width() <= 0.0f) return;
    _strip.Recycle(EnvironmentScreen::Of(*camera), kExtraPieces, StripHooks());
}

}  // namespace Gorsefield
