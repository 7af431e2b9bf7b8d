#pragma once

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/RectTransform.h"
#include "game/core/SubMenuController.h"
#include "game/data/BallTrailType.h"
#include "game/data/GolfClubData.h"
#include "game/data/Upgrade.h"
#include "game/menus/ListView.h"
#include "game/menus/ShopBallTrailController.h"
#include "game/menus/ShopClubController.h"
#include "game/menus/ShopTabButton.h"
#include "game/menus/ShopUpgradeController.h"

namespace Gorsefield {

// The shop: a page of clubs, one of upgrades and one of ball trails, each a horizontal list of
// cards rebuilt in order every time the screen opens (cards are reused by position). It
// orders the clubs, carries out what the cards report (equip, purchase) through the profile
// and plays the shop's sounds.
class ShopMenuController : public SubMenuController {
public:
    // Scene content: the three lists and their pages, and the tabs.
    void SetLists(ListView* clubs, ListView* upgrades, ListView* trails);
    void SetPages(Engine::GameObject* clubs, Engine::GameObject* upgrades,
                  Engine::GameObject* trails);
    void AddTab(ShopTabButton* tab) { _tabButtons.emplace_back(tab); }
    // Seconds the lists are held at their start after opening.
    float animLength = 0.5f;

    void Show() override;
    void Hide() override;

    void HandleTabClicked(ShopTabButton& tab, Engine::Transform* tabParent);
    void ShowTab(ShopTabs tab);
    ShopTabs OpenTab() const { return _openTab; }

    void HandleClubEquipped(ShopClubController& club);
    // Marks the rows of `club` equipped and every other row not; null marks none.
    void MarkEquippedClub(const GolfClubData* club);
    void HandleClubPurchased(ShopClubController& club);
    void HandleClubUpgraded(ShopClubController& club);
    void HandleBallTrailEquipped(ShopBallTrailController& trail);
    void HandleBallTrailSelected(ShopBallTrailController& trail);
    void HandleBallTrailPurchased(ShopBallTrailController& trail);
    void HandleUpgradePurchased(const Upgrade& upgrade);
    void HandleUpdateStore();

    // Plays the preview of `type` and stops every other.
    void ShowParticle(BallTrailType type);
    void StopParticles();

    // The rows as last set up, in display order.
    std::vector<ShopClubController*> ClubRows() const;
    std::vector<ShopUpgradeController*> UpgradeRows() const;
    std::vector<ShopBallTrailController*> TrailRows() const;
    bool ScrollLocked() const { return _scrollLock; }

protected:
    void Start() override;
    void OnDestroy() override;
    void Update() override;

private:
    Engine::Routine SortStall();
    Engine::Routine ScrollLock();
    void SetupClubTab();
    void SetupUpgradeTab();
    void SetupBallTrailTab();
    void DetachRows();
    void ListenForStore();

    template <class Row>
    std::vector<Row*> Rows(const Engine::WeakRef<ListView>& list) const;

    Engine::WeakRef<ListView> _clubList;
    Engine::WeakRef<ListView> _upgradeList;
    Engine::WeakRef<ListView> _trailList;
    Engine::WeakRef<Engine::GameObject> _clubTabContainer;
    Engine::WeakRef<Engine::GameObject> _upgradeTabContainer;
    Engine::WeakRef<Engine::GameObject> _trailTabContainer;
    std::vector<Engine::WeakRef<ShopTabButton>> _tabButtons;
    std::vector<GolfClubData> _storedClubData;
    ShopTabs _openTab = ShopTabs::clubs;
    bool _scrollLock = false;
    bool _listeningForStore = false;
};

}  // namespace Gorsefield
