/*
 * Fills one upgrade row from a copy of the player's upgrade record and sells the next level
 * through PlayerLoader. Init draws the row and, below the top level, finishes with
 * SetInteractable, which derives the price colour, the button state and the lock from the player's
 * coins. A click locks the row and buys; the UpdateCoins event then leads back to Init with the
 * fresh record. Price, affordability and the level test all read the copy, so they follow the last
 * Init.
 */
#include "game/menus/ShopUpgradeController.h"

#include <string>

#include "game/core/TallowmereConstants.h"
#include "game/data/PlayerLoader.h"
#include "game/data/UpgradeManager.h"
#include "game/menus/ShopClubOrder.h"
#include "game/menus/ShopTerms.h"

namespace Gorsefield {
namespace {

// The row's pips are a fixed array of five, so changing this limit does not add or remove any.
constexpr int kTopLevel = Tallowmere::TallowmereConstants::UPGRADE_MAX_LEVEL;

void SetShown(Engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// In a cloned row these pointers still name the source row's widgets until they are mapped. A new
// widget pointer needs a line here, or the copy would drive the source's widget; icons and colours
// are held by value and need none.
void ShopUpgradeParts::Remap(const Engine::CloneMap& map) {
    upgradeName = map.Map(upgradeName);
    upgradeDescription = map.Map(upgradeDescription);
    purchaseButton = map.Map(purchaseButton);
    cost = map.Map(cost);
    maxLevel = map.Map(maxLevel);
    coinImage = map.Map(coinImage);
    currentLevel = map.Map(currentLevel);
    for (Engine::Image*& pip : levelPips)
        pip = map.Map(pip);
    icon = map.Map(icon);
}

const char* ShopUpgradeController::GetNameForStat(GameUpgrades stat) {
    switch (stat) {
        case GameUpgrades::numSlams:
            return ShopTerms::SLAM_TITLE;
        case GameUpgrades::pickerFrequency:
            return ShopTerms::PICKER_TITLE;
        case GameUpgrades::pickerExplosion:
            return ShopTerms::BOOM_TITLE;
        case GameUpgrades::holeFrequency:
            return ShopTerms::FLAG_TITLE;
        case GameUpgrades::holeReward:
            return ShopTerms::REWARD_TITLE;
        case GameUpgrades::basePower:
            return ShopTerms::STRENGTH_TITLE;
    }
    // Reached only by a value outside the six cases above.
    return "";
}

const char* ShopUpgradeController::GetDescriptionForStat(GameUpgrades stat) {
    switch (stat) {
        case GameUpgrades::numSlams:
            return ShopTerms::SLAM_DESCRIPTION;
        case GameUpgrades::pickerFrequency:
            return ShopTerms::PICKER_DESCRIPTION;
        case GameUpgrades::pickerExplosion:
            return ShopTerms::BOOM_DESCRIPTION;
        case GameUpgrades::holeFrequency:
            return ShopTerms::FLAG_DESCRIPTION;
        case GameUpgrades::holeReward:
            return ShopTerms::REWARD_DESCRIPTION;
        case GameUpgrades::basePower:
            return ShopTerms::STRENGTH_DESCRIPTION;
    }
    return "";
}

void ShopUpgradeController::Start() {
    if (_parts.purchaseButton)
        _parts.purchaseButton->OnClick.Attach(this, &ShopUpgradeController::OnPurchaseClicked);
    PlayerLoader::Instance().UpdateCoins.Attach(this, &ShopUpgradeController::HandleCoinsUpdated);
    // Lets OnDestroy skip the detaching for a row destroyed before its events were attached.
    _started = true;
}

void ShopUpgradeController::OnDestroy() {
    if (!_started) return;
    if (_parts.purchaseButton)
        _parts.purchaseButton->OnClick.Detach(this, &ShopUpgradeController::OnPurchaseClicked);
    PlayerLoader::Instance().UpdateCoins.Detach(this, &ShopUpgradeController::HandleCoinsUpdated);
}

void ShopUpgradeController::OnCloned(const Engine::CloneMap& map) {
    ListRowBase::OnCloned(map);
    _parts.Remap(map);
}

// The price is that of the level after the current one: a record at level 2 asks for level 3. Init
// and OnPurchaseClicked test AtTopLevel first, so they do not ask for a price past the last level.
int ShopUpgradeController::Price() const {
    const UpgradeManager* prices = UpgradeManager::Instance();
    if (!_data || !prices) return 0;
    return prices->GetUpgradeCost(_data->UpgradeKey, _data->Level + 1);
}

bool ShopUpgradeController::AtTopLevel() const {
    return _data && _data->Level >= kTopLevel;
}

void ShopUpgradeController::Init(const Upgrade* upgrade, Engine::Color background,
                                 bool initialSetup) {
    if (Engine::Image* backing = Background()) backing->SetColor(background);
    if (!upgrade) {
        // With no record, later clicks and coin changes return early.
        _data.reset();
        return;
    }
    // Copied before the rest is drawn, because AtTopLevel, Price and SetupIcon read the copy and
    // not the argument.
    _data = *upgrade;
    if (_parts.upgradeName) _parts.upgradeName->SetTerm(GetNameForStat(upgrade->UpgradeKey));
    if (_parts.upgradeDescription)
        _parts.upgradeDescription->SetTerm(GetDescriptionForStat(upgrade->UpgradeKey));
    if (_parts.currentLevel)
        _parts.currentLevel->SetParameterValue(ShopTerms::LEVEL_PARAMETER,
                                               std::to_string(upgrade->Level));
    // At level 3, pips 0, 1 and 2 are lit and 3 and 4 are not.
    for (int i = 0; i < static_cast<int>(_parts.levelPips.size()); ++i) {
        if (Engine::Image* pip = _parts.levelPips[static_cast<std::size_t>(i)])
            pip->SetColor(i < upgrade->Level ? _parts.pipOn : _parts.pipOff);
    }
    if (initialSetup) SetupIcon();

    Engine::Button* button = _parts.purchaseButton;
    if (!AtTopLevel()) {
        if (button) button->SetInteractable(true);
        if (_parts.cost) {
            _parts.cost->SetText(std::to_string(Price()));
            _parts.cost->GetGameObject().SetActive(true);
        }
        SetShown(_parts.maxLevel, false);
        if (_parts.coinImage) _parts.coinImage->GetGameObject().SetActive(true);
        // Comes last, since it turns the button off again when the coins fall short.
        SetInteractable();
    } else {
        // SetInteractable is not run here, so the lock stays as it was; AtTopLevel turns clicks
        // away instead.
        if (button) button->SetInteractable(false);
        if (_parts.cost) _parts.cost->GetGameObject().SetActive(false);
        SetShown(_parts.maxLevel, true);
        if (_parts.coinImage) _parts.coinImage->GetGameObject().SetActive(false);
    }
}

void ShopUpgradeController::SetupIcon() {
    if (!_data || !_parts.icon) return;
    const auto index = static_cast<std::size_t>(_data->UpgradeKey);
    // A negative value would become a huge unsigned index, so this one comparison covers both
    // ends.
    if (index < _parts.icons.size()) _parts.icon->SetSprite(_parts.icons[index]);
}

bool ShopUpgradeController::CheckPlayerCoins() const {
    const PlayerData* player = PlayerLoader::Player();
    return _data && player && CanAfford(Price(), player->Coins);
}

void ShopUpgradeController::SetInteractable() {
    const bool affordable = CheckPlayerCoins();
    if (_parts.cost) _parts.cost->SetColor(affordable ? _parts.canPay : _parts.cannotPay);
    if (_parts.purchaseButton) _parts.purchaseButton->SetInteractable(affordable);
    // Also releases the lock that a purchase set, once the next level is affordable.
    _buttonLock = !affordable;
}

void ShopUpgradeController::OnPurchaseClicked() {
    if (!_data || _buttonLock || AtTopLevel() || !CheckPlayerCoins()) return;
    // Set before the purchase: if the coin change arrives during UpgradeStat, Init can unlock the
    // row, and locking afterwards would undo that.
    _buttonLock = true;
    const GameUpgrades key = _data->UpgradeKey;
    // Taken beforehand because a refresh during the purchase replaces the record. Going from 2 to
    // 3 counts as bought; still 2 means nothing was.
    const int before = _data->Level;
    PlayerLoader& loader = PlayerLoader::Instance();
    loader.UpgradeStat(key);
    const Upgrade* now = loader.GetUpgradeByStat(key);
    if (!now || now->Level == before) {
        // Nothing was bought, so no coin change comes to unlock the row: refresh it here.
        Init(now, Background() ? Background()->GetColor() : Engine::Color::White(), false);
        return;
    }
    OnUpgradePurchased.Invoke(*now);
}

// The passed amount is not used; CheckPlayerCoins reads the coins from the player when the row is
// redrawn.
void ShopUpgradeController::HandleCoinsUpdated(int) {
    if (!_data) return;
    const Upgrade* record = PlayerLoader::Instance().GetUpgradeByStat(_data->UpgradeKey);
    Init(record, Background() ? Background()->GetColor() : Engine::Color::White(), false);
}

}  // namespace Gorsefield
