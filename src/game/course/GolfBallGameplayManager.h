#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/GameManager.h"
#include "game/course/DifficultyData.h"

namespace Gorsefield {

// The air-wave clock. The first flight of a scene announces level 0; from then on, while the
// ball flies, the level rises on a timer and waves start between pauses, each announced for
// its warning time before its obstacles move. The level and timers carry over from flight to
// flight until the scene goes.
class GolfBallGameplayManager : public Engine::Component {
public:
    using GameStates = GameManager::GameStates;

    static GolfBallGameplayManager* Instance();

    // Replaces the wave table (scene content from tuning). A table without a level 0 row is
    // refused with a warning and the current one kept.
    bool SetWaveData(std::vector<DifficultyData> rows);
    const std::vector<DifficultyData>& WaveData() const { return _waveData; }
    const DifficultyData& CurrentWave() const { return _currentWave; }

    bool GameStarted() const { return _gameStarted; }
    bool ActiveWave() const { return _activeWave; }
    bool IncreasingDifficulty() const { return _increasingDifficulty; }
    float DifficultyTimer() const { return _difficultyTimer; }
    float WaveTimer() const { return _waveTimer; }

    Engine::Event<DifficultyData> OnSpawnWave;
    Engine::Event<> OnWarningTimeComplete;
    Engine::Event<DifficultyData> OnDifficultyIncrease;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HandleStateChanged(GameStates current, GameStates previous);
    const DifficultyData* FindLevel(int level) const;
    Engine::Routine GameLoop();
    Engine::Routine IncreaseDifficulty();
    Engine::Routine CreateNewWave();

    std::vector<DifficultyData> _waveData;
    DifficultyData _currentWave;
    float _difficultyTimer = 0.0f;
    float _waveTimer = 0.0f;
    bool _increasingDifficulty = false;
    bool _activeWave = false;
    bool _gameStarted = false;
    bool _starting = false;  // level 0 announced, clock not yet running
    Engine::WeakRef<GameManager> _gameManager;
};

}  // namespace Gorsefield
