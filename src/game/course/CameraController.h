#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

class GameManager;

// Keeps the ball in view during a flight: pans right with it, never back, and zooms out as it
// climbs while the bottom of the view stays on the ground. Moves the left wall and the kill
// box with the view and tells the background layers how far it moved.
class CameraController : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;
    static constexpr float kMinZoom = 10.0f;
    static constexpr float kBallCamDiff = 0.23f;
    static constexpr float kMaxBallCamDiff = 0.4f;
    static constexpr float kWorldBottomOffset = 1.75f;

    // The camera's change of x in the last follow step.
    Engine::Event<float> OnPositionUpdated;

    // Scene content.
    void SetWall(Engine::BoxCollider2D* wall) { _collider = wall; }
    // The kill box keeps the height it has when it is handed over.
    void SetKillBox(Engine::BoxCollider2D* killBox);
    // The ball: its position, and its body's velocity for "moving forward".
    void SetBall(Engine::GameObject* ball) { _ball = ball; }

    // Back to the start: following on, smallest zoom, start position.
    void Reset();
    // Measures the ball's offsets at the start of a swing.
    void SetupOffset();
    void PositionCollider();
    void HandleStateChanged(GameStates current, GameStates previous);
    void HandleGameReset() { Reset(); }

    bool Tracking() const { return _track; }
    float WorldBottom() const { return _worldBottom; }
    Engine::Vector3 StartPosition() const { return _startPosition; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    bool BallMovingForward() const;
    void Follow();

    Engine::WeakRef<Engine::BoxCollider2D> _collider;
    Engine::WeakRef<Engine::BoxCollider2D> _killBox;
    Engine::WeakRef<Engine::GameObject> _ball;
    Engine::WeakRef<GameManager> _gameManager;
    Engine::Camera* _camera = nullptr;
    Engine::Vector2 _ballPosition{};
    float _worldBottom = 0.0f;
    float _above = 0.0f;
    float _minView = 0.0f;
    Engine::Vector3 _startPosition{};
    Engine::Vector3 _oldPosition{};
    Engine::Vector3 _killboxPos{};
    bool _track = false;
};

}  // namespace Gorsefield
