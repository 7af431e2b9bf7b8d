/*
 * Follows the game manager's state changes from start to destruction and appends each one to the
 * report's "states" array. Start creates that array empty, and without a report the handler
 * returns before touching it.
 */
#include "game/harness/HarnessRecorder.h"

#include "engine/core/Time.h"

namespace Gorsefield {

void HarnessRecorder::Start() {
    _gameManager = GameManager::Instance();
    if (GameManager* gm = _gameManager.Get())
        gm->OnStateChanged.Attach(this, &HarnessRecorder::HandleStateChanged);
    if (_report) _report->Section("states") = nlohmann::ordered_json::array();
}

void HarnessRecorder::OnDestroy() {
    // The reference is weak, so a manager already gone gives null and nothing is detached.
    if (GameManager* gm = _gameManager.Get())
        gm->OnStateChanged.Detach(this, &HarnessRecorder::HandleStateChanged);
}

void HarnessRecorder::HandleStateChanged(GameManager::GameStates current,
                                         GameManager::GameStates previous) {
    if (!_report) return;
    _report->Section("states").push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
         {"from", Tallowmere::ToString(previous)},
         {"to", Tallowmere::ToString(current)}});
}

}  // namespace Gorsefield
