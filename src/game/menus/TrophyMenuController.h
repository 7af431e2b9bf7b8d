#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/SubMenuController.h"
#include "game/data/TrophyData.h"
#include "game/menus/ButtonClicks.h"
#include "game/menus/ListView.h"
#include "game/menus/TrophyDisplayController.h"

namespace Gorsefield {

// The widgets of the trophies screen, as the scene builds them.
struct TrophyMenuParts {
    ListView* list = nullptr;
    Engine::Animator* rewardsAnimator = nullptr;
    Engine::Button* closeRewardsButton = nullptr;
    Engine::TextLabel* rewardsAmount = nullptr;
};

// Every trophy of the catalogue as a row, those with a claim waiting first. A claim pays the
// row's tier and opens the panel with its coins. Each opening rebuilds the order and holds the
// list at its start for a moment while the screen slides in.
class TrophyMenuController : public SubMenuController {
public:
    TrophyMenuController() { MenuType = MenuTypes::Trophies; }

    void SetParts(const TrophyMenuParts& parts);
    void SetAnimLength(float seconds) { _animLength = seconds; }

    void Show() override;
    void OnRewardsClosed();
    void OnRewardClaimed(const TrophyData& trophy, const TrophyTier& reward);

    bool ScrollLock() const { return _scrollLock; }
    const std::vector<TrophyData>& StoredTrophyData() const { return _storedTrophyData; }
    // The rows in display order; the first StoredTrophyData().size() are shown.
    std::vector<TrophyDisplayController*> Rows() const;

    // After every opening's set-up, and after every paid claim: the trophy and its tier.
    Engine::Event<> OnTrophiesShown;
    Engine::Event<const TrophyData&, const TrophyTier&> OnTrophyClaimed;

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void SetupTrophies();
    ButtonClicks<TrophyMenuController> Clicks();
    void SetPanel(bool open);
    Engine::Routine ScrollLockRoutine();

    Engine::WeakRef<ListView> _list;
    Engine::WeakRef<Engine::Animator> _rewardsAnimator;
    Engine::WeakRef<Engine::Button> _closeRewardsButton;
    Engine::WeakRef<Engine::TextLabel> _rewardsAmount;
    std::vector<Engine::WeakRef<TrophyDisplayController>> _trophies;
    std::vector<TrophyData> _storedTrophyData;
    float _animLength = 0.5f;
    bool _scrollLock = false;
    Engine::RoutineId _scrollRoutine = 0;
    bool _awake = false;
};

}  // namespace Gorsefield
