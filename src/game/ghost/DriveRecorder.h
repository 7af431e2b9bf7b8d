#pragma once

#include <optional>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/platform/SaveQueue.h"
#include "game/core/GameManager.h"
#include "game/course/BallStoppedState.h"
#include "game/course/GolfBallController.h"
#include "game/ghost/DriveRecord.h"
#include "game/menus/ResultsCoins.h"
#include "game/menus/ResultsMenuController.h"

namespace Gorsefield {

// Keeps the record of every drive of the run: the launch's state, each frame's inputs, the
// ball's path in flight and the result. When the results credit the coins the drive is
// written as the last drive, and as the best (assisted drives apart) when it went further.
// On each flight it puts the best drive's ghost beside the ball, and takes it away after.
class DriveRecorder : public Engine::Component {
public:
    using GameStates = GameManager::GameStates;

    // Raised as each drive's record is complete.
    Engine::Event<const DriveRecord&> OnDriveRecorded;

    void SetLaunch(std::uint64_t seed, std::string prefsJson);
    // A replay writes nothing into the data folder and shows no ghost.
    void SetReplaying(bool replaying) { _replaying = replaying; }

    int DrivesRecorded() const { return _drives; }

protected:
    void Update() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void Follow();
    void HandleStateChanged(GameStates current, GameStates previous);
    void HandleBallStopped(BallStoppedState state);
    void HandleCoinsCredited(const ResultsCoins& coins);
    void ShowGhost();

    DriveRecord _record;
    Engine::WeakRef<GameManager> _game;
    Engine::WeakRef<GolfBallController> _ball;
    Engine::WeakRef<ResultsMenuController> _results;
    Engine::WeakRef<Engine::GameObject> _ghost;
    bool _inFlight = false;
    bool _replaying = false;
    int _drives = 0;
    // The records go to the disk on a thread of their own, so the results never wait for it;
    // its end waits for the last. Last, so it goes first.
    Engine::SaveQueue _writes;
};

}  // namespace Gorsefield
