/*
 * Follows the ball during a flight by zooming and moving the camera a step each frame. Update
 * stores the ball's position, and LateUpdate calls Follow with it while the game is in the Ball
 * state. Entering Swing runs Reset and then SetupOffset, which measures the offsets that Follow
 * works from.
 */
#include "game/course/CameraController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/core/GameManager.h"

namespace Gorsefield {

void CameraController::Awake() {
    _camera = GetComponent<Engine::Camera>();
    _startPosition = GetTransform().Position();
    _oldPosition = _startPosition;
    // Only the height is used later: PositionCollider gives the kill box the view's x and this y.
    if (Engine::BoxCollider2D* kill = _killBox.Get()) _killboxPos = kill->GetTransform().Position();
    PositionCollider();
}

void CameraController::SetKillBox(Engine::BoxCollider2D* killBox) {
    _killBox = killBox;
    if (killBox) _killboxPos = killBox->GetTransform().Position();
}

void CameraController::Start() {
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get()) {
        game->OnGameReset.Attach(this, &CameraController::HandleGameReset);
        game->OnStateChanged.Attach(this, &CameraController::HandleStateChanged);
    }
}

void CameraController::OnDestroy() {
    if (GameManager* game = _gameManager.Get()) {
        game->OnGameReset.Detach(this, &CameraController::HandleGameReset);
        game->OnStateChanged.Detach(this, &CameraController::HandleStateChanged);
    }
}

void CameraController::Reset() {
    // _track starts out false, so LateUpdate does nothing before the first Reset.
    _track = true;
    if (_camera) _camera->SetOrthographicSize(kMinZoom);
    GetTransform().SetPosition(_startPosition);
    // Keeps the next OnPositionUpdated from reporting the jump back to the start as movement.
    _oldPosition = _startPosition;
}

void CameraController::SetupOffset() {
    if (!_camera) return;
    // The camera must already be at its start with the smallest zoom, which is why Reset runs
    // first: all three offsets are measured from that view.
    const Engine::Vector3 p = GetTransform().Position();
    const Engine::Vector3 bottomLeft = _camera->ViewportToWorldPoint({0, 0, 0});
    if (Engine::GameObject* ball = _ball.Get())
        _ballPosition = ball->GetTransform().Position().XY();
    _above = p.y - _ballPosition.y;
    _worldBottom = bottomLeft.y + kWorldBottomOffset;
    _minView = p.y;
}

void CameraController::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    if (current != GameStates::Swing) return;
    Reset();
    SetupOffset();
}

void CameraController::PositionCollider() {
    if (!_camera) return;
    if (Engine::BoxCollider2D* wall = _collider.Get()) {
        const Engine::Vector3 left = _camera->ViewportToWorldPoint({0.0f, 0.5f, 0.0f});
        // Half the wall's width in world units puts its right face on the view's left edge: size 2
        // at scale 3 gives 3, so with the edge at -10 the centre goes to -13.
        const float half = wall->Size().x * 0.5f * wall->GetTransform().LossyScale().x;
        wall->GetTransform().SetPosition({left.x - half, left.y, 0.0f});
    }
    if (Engine::BoxCollider2D* kill = _killBox.Get()) {
        const Engine::Vector3 bottom = _camera->ViewportToWorldPoint({0.5f, 0.0f, 0.0f});
        kill->GetTransform().SetPosition({bottom.x, _killboxPos.y, 0.0f});
    }
}

bool CameraController::BallMovingForward() const {
    Engine::GameObject* ball = _ball.Get();
    if (!ball) return false;
    const auto* body = ball->GetComponent<Engine::Rigidbody2D>();
    return body && body->Velocity().x > 0.0f;
}

void CameraController::Update() {
    if (Engine::GameObject* ball = _ball.Get())
        _ballPosition = ball->GetTransform().Position().XY();
}

void CameraController::LateUpdate() {
    GameManager* game = _gameManager.Get();
    if (!_track || !_camera || !game || game->State() != GameStates::Ball) return;
    Follow();
}

void CameraController::Follow() {
    // At 60 frames per second k is 2, so the blends are capped at 1 and reach their target in one
    // step. At 240 it is 0.5: the zoom covers a quarter of the way and the position half.
    const float k = 120.0f * Engine::Time::DeltaTime();
    PositionCollider();

    // Half the height from the ground line to a point _above over the ball. With the ball at 20,
    // _above 6 and _worldBottom -8.25 it is 17.125, and the view's centre below becomes 8.875,
    // which keeps the ground line at the bottom edge.
    const float half = std::max(_ballPosition.y + _above - _worldBottom, _minView) * 0.5f;
    const float size = _camera->OrthographicSize();
    _camera->SetOrthographicSize(
        Engine::Mathf::Lerp(size, std::max(half, kMinZoom), std::min(1.0f, k * 0.5f)));
    const float yTarget = std::max(half + _worldBottom, _startPosition.y);

    const Engine::Vector3 p = GetTransform().Position();
    const Engine::Vector3 ballView =
        _camera->WorldToViewportPoint({_ballPosition.x, _ballPosition.y, 0.0f});
    float xTarget = p.x;
    // Past 0.27 of the view's width the target is the point 0.23 ahead of the ball, which brings
    // the ball back to 0.27. The max keeps this branch from panning left.
    if (ballView.x > 0.5f - kBallCamDiff) {
        const float ahead =
            _camera->ViewportToWorldPoint({ballView.x + kBallCamDiff, 0.0f, 0.0f}).x;
        xTarget = std::max(p.x, ahead);
    }
    const bool zoomedOut = !Engine::Mathf::Approximately(_camera->OrthographicSize(), kMinZoom);
    // The one case that pans left: a ball still moving forward but left of 0.1 in a zoomed-out
    // view is brought back to 0.1.
    if (BallMovingForward() && zoomedOut && ballView.x < 0.5f - kMaxBallCamDiff)
        xTarget = _camera->ViewportToWorldPoint({ballView.x + kMaxBallCamDiff, 0.0f, 0.0f}).x;

    const float blend = std::min(1.0f, k);
    GetTransform().SetPosition(
        {Engine::Mathf::Lerp(p.x, xTarget, blend), Engine::Mathf::Lerp(p.y, yTarget, blend), p.z});
    // Taken after the blend, so the reports add up to the camera's real travel since the last
    // Reset.
    OnPositionUpdated.Invoke(GetTransform().Position().x - _oldPosition.x);
    _oldPosition = GetTransform().Position();
}

}  // namespace Gorsefield
