#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/scenes/Scene.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

// Owns the one game state and announces every change; runs the reset sequence between rounds
// and starts the game when the gameplay scene becomes active. Lives on the persistent object.
class GameManager : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    static GameManager* Instance();

    GameStates State() const { return _state; }
    // The one way to change state. Listeners run before the new state is stored.
    void SetGameState(GameStates state);
    // Reset curtain, then Reset (with OnGameReset), then `state`.
    void ResetToState(GameStates state);
    bool IsGameplayActive() const;

    void HandleGolfSwingComplete();
    void HandleGolfBallComplete();

    // (current, previous)
    Engine::Event<GameStates, GameStates> OnStateChanged;
    Engine::Event<> OnGameReset;

protected:
    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void HandleSceneChanged(Engine::Scene previous, Engine::Scene current);
    Engine::Routine StartupRoutine();
    Engine::Routine ResetRoutine(GameStates target);

    GameStates _state = GameStates::None;
    bool _subscribed = false;
};

}  // namespace Gorsefield
