#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/MenuController.h"
#include "game/data/FlagRewardData.h"
#include "game/menus/ResultsCoins.h"

namespace Gorsefield {

class GolfBallController;

// The screen after a drive: works out the drive's coins and credits them once as it opens;
// from it the player hits again or goes home.
class ResultsMenuController : public MenuController {
public:
    ResultsMenuController() { MenuType = MenuTypes::Results; }

    // Scene content: the ball whose hole events set the flag coins and whose distance pays.
    void SetGolfBall(GolfBallController* ball);

    void Show() override;
    void Hide() override;

    // Button handlers.
    void Replay();
    void MainMenu();

    // Every hole event overwrites the flag coins; leaving the hole clears them.
    void HandleBallStopped(const std::optional<FlagRewardData>& data);

    // What the last opening credited (the harness reports it).
    const ResultsCoins& LastCoins() const { return _last; }
    Engine::Event<const ResultsCoins&> OnCoinsCredited;

protected:
    void OnDestroy() override;

private:
    Engine::WeakRef<GolfBallController> _ball;
    Engine::ListenerId _holedListener = 0;
    int _flagReward = 0;
    ResultsCoins _last;
};

}  // namespace Gorsefield
