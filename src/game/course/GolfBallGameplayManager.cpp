/*
 * Runs the timers that raise the difficulty and launch waves while the ball flies. Entering the
 * ball state starts GameLoop, which announces level 0 and lets Update count one second later.
 * Update then starts IncreaseDifficulty or CreateNewWave when a timer passes its limit, and
 * neither timer advances in later frames while such a routine is under way.
 */
#include "game/course/GolfBallGameplayManager.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "game/core/Helper.h"

namespace Gorsefield {

GolfBallGameplayManager* GolfBallGameplayManager::Instance() {
    return Engine::Instance<GolfBallGameplayManager>();
}

// _currentWave is left as it is, so a new table shows only from the next level change on.
bool GolfBallGameplayManager::SetWaveData(std::vector<DifficultyData> rows) {
    bool hasStart = false;
    for (const DifficultyData& row : rows)
        hasStart = hasStart || row.Level == 0;
    if (!hasStart) {
        Engine::Log::Warning("WAVES - the wave table has no level 0 row; keeping the built-in one");
        return false;
    }
    _waveData = std::move(rows);
    return true;
}

void GolfBallGameplayManager::Awake() {
    // A table set before Awake is kept.
    if (_waveData.empty()) _waveData = DefaultWaveTable();
}

void GolfBallGameplayManager::Start() {
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &GolfBallGameplayManager::HandleStateChanged);
}

void GolfBallGameplayManager::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &GolfBallGameplayManager::HandleStateChanged);
}

void GolfBallGameplayManager::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    if (current == GameStates::Ball) StartRoutine(GameLoop());
}

const DifficultyData* GolfBallGameplayManager::FindLevel(int level) const {
    for (const DifficultyData& row : _waveData)
        if (row.Level == level) return &row;
    // Null is how IncreaseDifficulty learns that the top level is reached.
    return nullptr;
}

Engine::Routine GolfBallGameplayManager::GameLoop() {
    // A second flight carries on where the first left off; a state flicker during the start
    // delay must not announce level 0 twice.
    if (_gameStarted || _starting) co_return;
    const DifficultyData* first = FindLevel(0);
    if (!first) co_return;
    _starting = true;
    // Copied, not pointed to, so replacing the table later cannot leave it dangling.
    _currentWave = *first;
    OnDifficultyIncrease.Invoke(_currentWave);
    co_await Engine::Seconds{1.0f};
    _starting = false;
    _gameStarted = true;
}

void GolfBallGameplayManager::Update() {
    const GameManager* game = _gameManager.Get();
    if (!_gameStarted || !game || game->State() != GameStates::Ball) return;
    if (_activeWave || _increasingDifficulty) return;
    const float dt = Engine::Time::DeltaTime();
    _difficultyTimer += dt;
    if (_difficultyTimer > _currentWave.TimeToIncreaseDifficulty)
        StartRoutine(IncreaseDifficulty());
    _waveTimer += dt;
    if (_waveTimer > _currentWave.TimeBetweenWaves) StartRoutine(CreateNewWave());
}

Engine::Routine GolfBallGameplayManager::IncreaseDifficulty() {
    if (_increasingDifficulty) co_return;
    _increasingDifficulty = true;
    // Levels must follow one another without gaps: with rows 0, 1 and 3 the climb ends at 1.
    if (const DifficultyData* next = FindLevel(_currentWave.Level + 1)) {
        _currentWave = *next;
        // A developer's line: shipped builds stay quiet.
        Tallowmere::Helper::Log("INCREASE DIFFICULTY - " + std::to_string(_currentWave.Level) +
                                " " + std::to_string(_currentWave.NumberOfLanes));
        OnDifficultyIncrease.Invoke(_currentWave);
        co_await Engine::Seconds{1.0f};
    }
    // At the top level this only restarts both timers.
    _difficultyTimer = 0.0f;
    _waveTimer = 0.0f;
    _increasingDifficulty = false;
}

Engine::Routine GolfBallGameplayManager::CreateNewWave() {
    if (_activeWave) co_return;
    _activeWave = true;
    // Obstacles are placed during this call; they get the go-ahead only after the warning time.
    OnSpawnWave.Invoke(_currentWave);
    co_await Engine::Seconds{_currentWave.WarningTime};
    OnWarningTimeComplete.Invoke();
    co_await Engine::EndOfFrame{};
    // Reset at the end, so the pause starts after the warning. With 5 s between waves and 2 s of
    // warning, a wave starts about every 7 s.
    _waveTimer = 0.0f;
    _activeWave = false;
}

}  // namespace Gorsefield
