/*
 * Builds the shop's three lists when the screen opens and carries out what their rows ask for.
 * Show fills the lists from the catalogues and the profile before the screen appears and attaches
 * to the rows' events; Hide detaches them again. A purchase or equip event leads through a handler
 * here to PlayerLoader, and the rows then read the result back from the profile. UpdateStore is
 * listened to only from a player's action until it fires or the screen hides, with one flag
 * keeping attach and detach paired.
 */
#include "game/menus/ShopMenuController.h"

#include <algorithm>

#include "engine/ui/ScrollView.h"
#include "game/audio/SoundManager.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/FlagManager.h"
#include "game/data/BallTrailCodex.h"
#include "game/data/ClubCodex.h"
#include "game/data/PlayerLoader.h"
#include "game/menus/ShopClubOrder.h"

namespace Gorsefield {
namespace {

using Tallowmere::TallowmereConstants;

Engine::Color RowColour(int index) {
    return index % 2 == 0 ? TallowmereConstants::BACKGROUND_EVEN_GREEN
                          : TallowmereConstants::BACKGROUND_ODD_GREEN;
}

void Play(SoundName name) {
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(name);
}

// Has the same guard against a missing identifier as the row's own lookup. The result points into
// the profile, so it should not be kept across a purchase or an equip.
const GolfClubData* OwnedCopyOf(const GolfClubData& club) {
    if (!club.UniqueId || club.UniqueId->empty()) return nullptr;
    return PlayerLoader::GetPlayerClubData(*club.UniqueId);
}

// Starting from the struct's 1s keeps each scale above zero even for an empty catalogue. Only
// upgrade steps are counted: steps with power 40 and 80 give a scale of 80, so the bar for 40 is
// half full.
ShopStatRange StatRange(const std::vector<GolfClubData>& clubs) {
    ShopStatRange range;
    for (const GolfClubData& club : clubs) {
        for (const UpgradeData& step : club.UpgradeData) {
            range.power = std::max(range.power, step.Power);
            range.accuracy = std::max(range.accuracy, step.Accuracy);
            range.stages = std::max(range.stages, step.Stages);
        }
    }
    return range;
}

void HoldAtStart(const Engine::WeakRef<ListView>& list) {
    Engine::ScrollView* scroll = list ? list->Scroll() : nullptr;
    if (scroll) scroll->SetNormalizedPosition({0.0f, scroll->NormalizedPosition().y});
}

}  // namespace

void ShopMenuController::SetLists(ListView* clubs, ListView* upgrades, ListView* trails) {
    _clubList = clubs;
    _upgradeList = upgrades;
    _trailList = trails;
}

void ShopMenuController::SetPages(Engine::GameObject* clubs, Engine::GameObject* upgrades,
                                  Engine::GameObject* trails) {
    _clubTabContainer = clubs;
    _upgradeTabContainer = upgrades;
    _trailTabContainer = trails;
}

void ShopMenuController::Start() {
    for (const auto& tab : _tabButtons)
        if (ShopTabButton* t = tab.Get())
            t->OnTabClicked.Attach(this, &ShopMenuController::HandleTabClicked);
    ShowTab(ShopTabs::clubs);
}

void ShopMenuController::OnDestroy() {
    for (const auto& tab : _tabButtons)
        if (ShopTabButton* t = tab.Get())
            t->OnTabClicked.Detach(this, &ShopMenuController::HandleTabClicked);
    if (_listeningForStore)
        PlayerLoader::Instance().UpdateStore.Detach(this, &ShopMenuController::HandleUpdateStore);
    SubMenuController::OnDestroy();
}

void ShopMenuController::Update() {
    SubMenuController::Update();
    if (!_scrollLock) return;
    HoldAtStart(_clubList);
    HoldAtStart(_upgradeList);
    HoldAtStart(_trailList);
}

// Opens nothing itself: the screen appears only after SortStall has filled the lists and waited
// for the end of the frame.
void ShopMenuController::Show() {
    StartRoutine(SortStall());
}

Engine::Routine ShopMenuController::SortStall() {
    // The club tab has to come first: its DetachRows clears the rows of all three lists and would
    // take away handlers the other two had just attached.
    SetupClubTab();
    SetupUpgradeTab();
    SetupBallTrailTab();
    // The lock is on before the wait, so Update already holds the lists at their start when the
    // screen begins to open.
    StartRoutine(ScrollLock());
    co_await Engine::EndOfFrame{};
    SubMenuController::Show();
}

Engine::Routine ShopMenuController::ScrollLock() {
    _scrollLock = true;
    co_await Engine::Seconds{animLength};
    _scrollLock = false;
}

void ShopMenuController::Hide() {
    // Done while the lists still show their rows, since DetachRows reaches only those.
    DetachRows();
    if (_listeningForStore) {
        PlayerLoader::Instance().UpdateStore.Detach(this, &ShopMenuController::HandleUpdateStore);
        _listeningForStore = false;
    }
    StopParticles();
    SubMenuController::Hide();
}

void ShopMenuController::DetachRows() {
    for (ShopClubController* row : ClubRows()) {
        row->OnClubEquipped.Detach(this, &ShopMenuController::HandleClubEquipped);
        row->OnClubPurchased.Detach(this, &ShopMenuController::HandleClubPurchased);
        row->OnClubUpgraded.Detach(this, &ShopMenuController::HandleClubUpgraded);
    }
    for (ShopBallTrailController* row : TrailRows()) {
        row->OnBallTrailEquipped.Detach(this, &ShopMenuController::HandleBallTrailEquipped);
        row->OnBallTrailPurchased.Detach(this, &ShopMenuController::HandleBallTrailPurchased);
        row->OnBallTrailSelected.Detach(this, &ShopMenuController::HandleBallTrailSelected);
    }
    for (ShopUpgradeController* row : UpgradeRows())
        row->OnUpgradePurchased.Detach(this, &ShopMenuController::HandleUpgradePurchased);
}

// Collects the controllers of the rows now shown, leaving out a missing row or one without the
// component. Positions therefore match the data only while every shown row has its controller. The
// result is built anew on each call and should not be kept once the list changes.
template <class Row>
std::vector<Row*> ShopMenuController::Rows(const Engine::WeakRef<ListView>& list) const {
    std::vector<Row*> rows;
    ListView* view = list.Get();
    if (!view) return rows;
    for (int i = 0; i < view->ShownCount(); ++i) {
        Engine::GameObject* o = view->Row(i);
        if (Row* row = o ? o->GetComponent<Row>() : nullptr) rows.push_back(row);
    }
    return rows;
}

std::vector<ShopClubController*> ShopMenuController::ClubRows() const {
    return Rows<ShopClubController>(_clubList);
}

std::vector<ShopUpgradeController*> ShopMenuController::UpgradeRows() const {
    return Rows<ShopUpgradeController>(_upgradeList);
}

std::vector<ShopBallTrailController*> ShopMenuController::TrailRows() const {
    return Rows<ShopBallTrailController>(_trailList);
}

void ShopMenuController::SetupClubTab() {
    ListView* list = _clubList.Get();
    if (!list) return;
    // A set-up attaches once: whatever an earlier one left attached goes first.
    DetachRows();
    const std::vector<GolfClubData>& catalogue = ClubCodex::Instance().Clubs;
    _storedClubData = OrderShopClubs(catalogue, OwnedCopyOf);
    const ShopStatRange range = StatRange(catalogue);
    // Comes after DetachRows, because a shorter list would put rows out of ClubRows' reach with
    // their handlers still attached.
    list->Show(static_cast<int>(_storedClubData.size()));
    const std::vector<ShopClubController*> rows = ClubRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ShopClubController& row = *rows[i];
        row.OnClubEquipped.Attach(this, &ShopMenuController::HandleClubEquipped);
        row.OnClubPurchased.Attach(this, &ShopMenuController::HandleClubPurchased);
        row.OnClubUpgraded.Attach(this, &ShopMenuController::HandleClubUpgraded);
        row.SetStatRange(range);
        row.Init(_storedClubData[i], RowColour(static_cast<int>(i)));
    }
    // Equip raises OnClubEquipped, so this has to wait until the handlers are attached and each
    // row has its data to compare.
    MarkEquippedClub(PlayerLoader::GetEquippedClub());
}

void ShopMenuController::SetupUpgradeTab() {
    ListView* list = _upgradeList.Get();
    PlayerData* player = PlayerLoader::Player();
    if (!list) return;
    // Without a player the list is asked for no rows, which keeps the loop below from reaching a
    // null player.
    const int count = player ? static_cast<int>(player->Upgrades.size()) : 0;
    list->Show(count);
    const std::vector<ShopUpgradeController*> rows = UpgradeRows();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ShopUpgradeController& row = *rows[i];
        row.OnUpgradePurchased.Attach(this, &ShopMenuController::HandleUpgradePurchased);
        // The row gets the address of the player's own entry and not a copy, so it depends on
        // Upgrades keeping its entries in place.
        row.Init(&player->Upgrades[i], RowColour(static_cast<int>(i)), true);
    }
}

void ShopMenuController::SetupBallTrailTab() {
    ListView* list = _trailList.Get();
    if (!list) return;
    const auto& catalogue = BallTrailCodex::Instance().BallTrailList;
    list->Show(static_cast<int>(catalogue.size()));
    const std::vector<ShopBallTrailController*> rows = TrailRows();
    bool previewing = false;
    for (std::size_t i = 0; i < rows.size(); ++i) {
        ShopBallTrailController& row = *rows[i];
        row.OnBallTrailEquipped.Attach(this, &ShopMenuController::HandleBallTrailEquipped);
        row.OnBallTrailPurchased.Attach(this, &ShopMenuController::HandleBallTrailPurchased);
        row.OnBallTrailSelected.Attach(this, &ShopMenuController::HandleBallTrailSelected);
        if (Engine::Image* backing = row.Background())
            backing->SetColor(RowColour(static_cast<int>(i)));
        row.Init(catalogue[i]);
        // Only the first equipped row starts a preview. The row is asked after Init, which gives
        // it its trail, and a null catalogue entry is passed over.
        if (!previewing && row.EquippedRow() && catalogue[i]) {
            ShowParticle(catalogue[i]->Type);
            previewing = true;
        }
    }
    if (!previewing) StopParticles();
}

void ShopMenuController::HandleTabClicked(ShopTabButton& tab, Engine::Transform*) {
    ShowTab(tab.TabType);
}

void ShopMenuController::ShowTab(ShopTabs tab) {
    // Another value leaves the open page as it is; going on would hide all three pages.
    if (tab != ShopTabs::clubs && tab != ShopTabs::upgrades && tab != ShopTabs::trails) return;
    _openTab = tab;
    if (Engine::GameObject* page = _clubTabContainer.Get()) page->SetActive(tab == ShopTabs::clubs);
    if (Engine::GameObject* page = _upgradeTabContainer.Get())
        page->SetActive(tab == ShopTabs::upgrades);
    if (Engine::GameObject* page = _trailTabContainer.Get())
        page->SetActive(tab == ShopTabs::trails);
    for (const auto& button : _tabButtons)
        if (ShopTabButton* b = button.Get()) b->SetTabActive(b->TabType != tab);
}

// The row that raised the event has already drawn itself as in use, so only the others are reset.
// Unequip raises no event, so this handler isn't entered again.
void ShopMenuController::HandleClubEquipped(ShopClubController& club) {
    for (ShopClubController* row : ClubRows())
        if (row != &club) row->Unequip();
    Play(SoundName::SFX_MENU_SHOP_EQUIP_CLUB);
    PlayerLoader::EquipClub(&club.Data());
}

// Goes through Equip, so the matching row also runs HandleClubEquipped, with its sound and its
// call to the profile. A null club or one without an identifier leaves every row unequipped.
void ShopMenuController::MarkEquippedClub(const GolfClubData* club) {
    // Copied first: equipping saves the profile and may move the records it points into.
    const std::optional<std::string> id = club ? club->UniqueId : std::nullopt;
    for (ShopClubController* row : ClubRows()) {
        if (id && row->Data().UniqueId == id) {
            row->Equip();
        } else {
            row->Unequip();
        }
    }
}

void ShopMenuController::ListenForStore() {
    if (_listeningForStore) return;
    PlayerLoader::Instance().UpdateStore.Attach(this, &ShopMenuController::HandleUpdateStore);
    _listeningForStore = true;
}

// Listening starts before the purchase, so an UpdateStore raised during it is heard. The profile
// may refuse, so the sound waits until the club is owned; the row makes the same check once this
// returns.
void ShopMenuController::HandleClubPurchased(ShopClubController& club) {
    ListenForStore();
    PlayerLoader::PurchaseClub(club.Data());
    if (club.Owned()) Play(SoundName::SFX_MENU_SHOP_PURCHASE_CLUB);
}

void ShopMenuController::HandleClubUpgraded(ShopClubController& club) {
    const GolfClubData* owned = club.OwnedCopy();
    // The level is copied before the call because the record may change or move. Going from level
    // 1 to 2 plays the sound, while a refused upgrade leaves it at 1 and stays silent.
    const int before = owned ? owned->Level : 0;
    ListenForStore();
    PlayerLoader::UpgradeClub(club.Data());
    owned = club.OwnedCopy();
    if (owned && owned->Level != before) Play(SoundName::SFX_MENU_SHOP_COINS);
}

void ShopMenuController::HandleUpgradePurchased(const Upgrade& upgrade) {
    Play(SoundName::SFX_MENU_SHOP_COINS);
    if (upgrade.UpgradeKey != GameUpgrades::holeFrequency) return;
    if (FlagManager* flags = FlagManager::Instance()) flags->HandleFlagFrequencyUpgrade();
}

// Ends by treating the trail as selected, so its particles play and those of other types stop.
void ShopMenuController::HandleBallTrailEquipped(ShopBallTrailController& trail) {
    for (ShopBallTrailController* row : TrailRows())
        if (row != &trail) row->Unequip();
    if (trail.Data()) PlayerLoader::EquipBallTrail(*trail.Data());
    HandleBallTrailSelected(trail);
}

void ShopMenuController::HandleBallTrailSelected(ShopBallTrailController& trail) {
    ListenForStore();
    if (trail.Data()) ShowParticle(trail.Data()->Type);
}

void ShopMenuController::HandleBallTrailPurchased(ShopBallTrailController& trail) {
    ListenForStore();
    PlayerLoader::PurchaseBallTrail(trail.Data());
}

void ShopMenuController::HandleUpdateStore() {
    // Detached on the first call, so each spell of listening handles one update; the next action
    // that needs it attaches again through ListenForStore.
    PlayerLoader::Instance().UpdateStore.Detach(this, &ShopMenuController::HandleUpdateStore);
    _listeningForStore = false;
    for (ShopClubController* row : ClubRows())
        row->CheckPlayerCoins();
    for (ShopBallTrailController* row : TrailRows())
        row->CheckPlayerCoins();
}

void ShopMenuController::ShowParticle(BallTrailType type) {
    // Rows are matched by type and not by identity, so starting one trail stops the previews of
    // all other types, and rows sharing a type play together.
    for (ShopBallTrailController* row : TrailRows()) {
        ShopTrailPreview* preview = row->Parts().preview;
        if (!preview) continue;
        if (row->Data() && row->Data()->Type == type) {
            preview->Play();
        } else {
            preview->Stop();
        }
    }
}

void ShopMenuController::StopParticles() {
    for (ShopBallTrailController* row : TrailRows())
        if (ShopTrailPreview* preview = row->Parts().preview) preview->Stop();
}

}  // namespace Gorsefield
