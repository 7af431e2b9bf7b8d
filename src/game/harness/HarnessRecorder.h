#pragma once

#include "engine/core/Component.h"
#include "engine/harness/Report.h"
#include "game/core/GameManager.h"

namespace Gorsefield {

// Writes what the game does into the harness report: every state change with its game time.
// Lives on its own persistent object while a report is wanted.
class HarnessRecorder : public Engine::Component {
public:
    void SetReport(Engine::Harness::Report* report) { _report = report; }

protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HandleStateChanged(GameManager::GameStates current, GameManager::GameStates previous);

    Engine::Harness::Report* _report = nullptr;
    Engine::WeakRef<GameManager> _gameManager;
};

}  // namespace Gorsefield
