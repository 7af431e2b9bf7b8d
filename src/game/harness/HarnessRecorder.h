#pragma once

#include "engine/core/Component.h"
#include "engine/harness/Report.h"
#include "game/core/GameManager.h"
#include "game/harness/ReportRecorder.h"

namespace Gorsefield {

// Writes what the game does into the harness report: every state change with its game time.
// Lives on its own persistent object while a report is wanted.
class HarnessRecorder : public ReportRecorder {
protected:
    void Start() override;
    void OnDestroy() override;

private:
    void HandleStateChanged(GameManager::GameStates current, GameManager::GameStates previous);

    Engine::WeakRef<GameManager> _gameManager;
};

}  // namespace Gorsefield
