/*
 * Fills and runs one club card of the shop in the state the player's profile gives the club: not
 * owned, owned, or in use. Init stores the catalogue entry and draws the card from it, while
 * ownership, level and price are looked up in the profile afresh, so no pointer into the profile
 * is kept between calls. A click goes to the screen as an event, and the card then asks the
 * profile what changed before it redraws. Coin updates only recolour the price and lock or unlock
 * the buttons.
 */
#include "game/menus/ShopClubController.h"

#include <algorithm>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/SpriteLibrary.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/PlayerLoader.h"
#include "game/menus/ShopClubOrder.h"
#include "game/menus/ShopTerms.h"

namespace Gorsefield {
namespace {

constexpr const char* kClubAtlas = "sprites/clubs";

void SetNumber(Engine::TextLabel* label, int value) {
    if (label) label->SetText(std::to_string(value));
}

// The fill is value over top as a float: 30 of 120 gives 0.25, and 150 of 120 is cut to 1. A top
// of zero or less gives an empty bar instead of a division by zero.
void SetBar(Engine::Image* bar, int value, int top) {
    if (bar)
        bar->SetFillAmount(top > 0 ? std::clamp(static_cast<float>(value) / top, 0.0f, 1.0f)
                                   : 0.0f);
}

void SetShown(Engine::GameObject* o, bool shown) {
    if (o) o->SetActive(shown);
}

int Coins() {
    const PlayerData* player = PlayerLoader::Player();
    return player ? player->Coins : 0;
}

}  // namespace

// A cloned card starts with the template's pointers, so each widget pointer has to move to the
// clone's own widget, or both cards would draw into the same labels. Sprites and colours are held
// by value and need no mapping.
void ShopClubParts::Remap(const Engine::CloneMap& map) {
    clubName = map.Map(clubName);
    clubPower = map.Map(clubPower);
    clubAccuracy = map.Map(clubAccuracy);
    clubStages = map.Map(clubStages);
    powerBar = map.Map(powerBar);
    accuracyBar = map.Map(accuracyBar);
    stagesBar = map.Map(stagesBar);
    clubCost = map.Map(clubCost);
    purchaseIcon = map.Map(purchaseIcon);
    upgradeButton = map.Map(upgradeButton);
    clubImage = map.Map(clubImage);
    purchaseParent = map.Map(purchaseParent);
    equipParent = map.Map(equipParent);
    equipText = map.Map(equipText);
    equippedBadge = map.Map(equippedBadge);
    button = map.Map(button);
}

// Only a leading folder is cut, so a subfolder stays in the name. The endings are tried in turn on
// what is left: "b.png" becomes "b", and "b.jpg.png" loses .png, then .jpg, and also becomes "b".
std::string ClubPictureName(const GolfClubData& club) {
    std::string name = club.AssetPath.value_or("");
    const std::string folder = Tallowmere::TallowmereConstants::RESOURCES_FOLDER_PATH;
    if (name.starts_with(folder)) name.erase(0, folder.size());
    for (const std::string ext : {".png", ".jpg"}) {
        if (name.ends_with(ext)) name.erase(name.size() - ext.size());
    }
    return name;
}

void ShopClubController::Start() {
    if (_parts.button) _parts.button->OnClick.Attach(this, &ShopClubController::OnPurchaseClicked);
    if (_parts.upgradeButton)
        _parts.upgradeButton->OnClick.Attach(this, &ShopClubController::OnUpgradeClicked);
    PlayerLoader::Instance().UpdateCoins.Attach(this, &ShopClubController::HandleCoinsUpdated);
    _started = true;
}

void ShopClubController::OnDestroy() {
    // A card destroyed before its Start has attached nothing. After Start it must leave
    // UpdateCoins, since the shared loader would otherwise keep a handler of a destroyed card.
    if (!_started) return;
    if (_parts.button) _parts.button->OnClick.Detach(this, &ShopClubController::OnPurchaseClicked);
    if (_parts.upgradeButton)
        _parts.upgradeButton->OnClick.Detach(this, &ShopClubController::OnUpgradeClicked);
    PlayerLoader::Instance().UpdateCoins.Detach(this, &ShopClubController::HandleCoinsUpdated);
}

void ShopClubController::OnCloned(const Engine::CloneMap& map) {
    ListRowBase::OnCloned(map);
    _parts.Remap(map);
}

const GolfClubData* ShopClubController::OwnedCopy() const {
    // An absent identifier would match the first owned club as a substring of anything.
    if (!_data.UniqueId || _data.UniqueId->empty()) return nullptr;
    return PlayerLoader::GetPlayerClubData(*_data.UniqueId);
}

std::optional<int> ShopClubController::Price() const {
    if (const GolfClubData* owned = OwnedCopy()) {
        // The level is also the index of the next step, as entry 0 is the purchase itself: with
        // three entries, level 1 costs entry 1, level 2 costs entry 2, and level 3 has no price
        // left. A negative level counts as 0.
        const auto next = static_cast<std::size_t>(std::max(0, owned->Level));
        if (next < _data.UpgradeData.size()) return _data.UpgradeData[next].UpgradeCost;
        return std::nullopt;
    }
    return _data.PurchasePrice();
}

void ShopClubController::Init(const GolfClubData& data, Engine::Color background) {
    // Has to come first, because OwnedCopy, Price and CheckPlayerCoins read the member and not the
    // parameter. Purchase and OnUpgradeClicked pass _data itself, so this may be a
    // self-assignment.
    _data = data;
    if (_parts.clubName) _parts.clubName->SetText(data.Name.value_or(""));
    if (Engine::Image* backing = Background()) backing->SetColor(background);

    if (Engine::Image* picture = _parts.clubImage) {
        auto& library = GetGameObject().GetRuntime().GetSubsystem<Engine::SpriteLibrary>();
        const Engine::SpriteAtlas& atlas = library.GetAtlas(kClubAtlas);
        const std::string name = ClubPictureName(data);
        picture->SetSprite(atlas.Has(name) ? atlas.GetSprite(name) : library.Placeholder());
    }

    const GolfClubData* owned = OwnedCopy();
    if (owned) {
        if (_parts.clubImage) _parts.clubImage->SetColor(Engine::Color::White());
        ShowStats(data.StepForLevel(owned->Level));
        const std::optional<int> next = Price();
        ShowPriceTag(next.has_value(), _parts.upgradeIcon, next);
    } else {
        // What is not owned yet shows as a silhouette.
        if (_parts.clubImage) _parts.clubImage->SetColor(Engine::Color::Black());
        ShowStats(data.UpgradeData.empty() ? nullptr : &data.UpgradeData.front());
        ShowPriceTag(true, _parts.coinIcon, data.PurchasePrice());
    }

    // Set before CheckPlayerCoins, which uses this flag to lock the button of the club in use.
    _equipped = owned && owned->Equipped;
    CheckPlayerCoins();

    if (owned) {
        SetShown(_parts.equipParent, owned->Owned);
        SetShown(_parts.purchaseParent, !owned->Owned);
        SetEquipText(owned->Equipped ? ShopTerms::EQUIPPED : ShopTerms::EQUIP);
    } else {
        SetShown(_parts.equipParent, false);
        SetShown(_parts.purchaseParent, true);
    }
    SetShown(_parts.equippedBadge, _equipped);
}

void ShopClubController::ShowStats(const UpgradeData* step) {
    const int power = step ? step->Power : _data.Power;
    const int accuracy = step ? step->Accuracy : _data.Accuracy;
    const int stages = step ? step->Stages : _data.Stages;
    SetNumber(_parts.clubPower, power);
    SetNumber(_parts.clubAccuracy, accuracy);
    SetNumber(_parts.clubStages, stages);
    SetBar(_parts.powerBar, power, _range.power);
    SetBar(_parts.accuracyBar, accuracy, _range.accuracy);
    SetBar(_parts.stagesBar, stages, _range.stages);
}

void ShopClubController::ShowPriceTag(bool shown, const Engine::Sprite& icon,
                                      std::optional<int> price) {
    Engine::Image* iconImage = _parts.purchaseIcon;
    if (iconImage) {
        if (Engine::Transform* tag = iconImage->GetTransform().Parent())
            tag->GetGameObject().SetActive(shown);
        iconImage->SetSprite(icon);
    }
    // A missing price reads as a dash: never as a free club.
    if (_parts.clubCost) _parts.clubCost->SetText(price ? std::to_string(*price) : "-");
}

void ShopClubController::SetEquipText(const char* term) {
    if (_parts.equipText) _parts.equipText->SetTerm(term);
}

void ShopClubController::CheckPlayerCoins() {
    CheckPlayerCoins(Coins());
}

void ShopClubController::CheckPlayerCoins(int coins) {
    const bool owned = Owned();
    const std::optional<int> price = Price();
    // An owned club at its top level has nothing left to pay for.
    _affordable = (owned && !price) || CanAfford(price, coins);
    if (_parts.clubCost) _parts.clubCost->SetColor(_affordable ? _parts.canPay : _parts.cannotPay);
    if (Engine::Button* button = _parts.button) {
        // An owned club's button equips it: that never depends on the coins, only on whether
        // it is the club in use already.
        button->SetInteractable(owned ? !_equipped : _affordable);
    }
    // The price is tested by itself, because an owned club at its top level counts as affordable
    // without having one.
    if (Engine::Button* upgrade = _parts.upgradeButton)
        upgrade->SetInteractable(owned && price && _affordable);
}

void ShopClubController::OnPurchaseClicked() {
    if (Owned()) {
        Equip();
    } else {
        Purchase();
    }
}

void ShopClubController::Purchase() {
    if (Owned()) return;
    CheckPlayerCoins();
    if (!_affordable) return;
    OnClubPurchased.Invoke(*this);
    // The row changes only once the profile took the purchase; a refused one (too few coins
    // by now, a broken price) leaves it as it was.
    if (!Owned()) {
        CheckPlayerCoins();
        return;
    }
    Init(_data, Background() ? Background()->GetColor() : Engine::Color::White());
    Equip();
}

void ShopClubController::OnUpgradeClicked() {
    const GolfClubData* owned = OwnedCopy();
    if (!owned || !Price()) return;
    CheckPlayerCoins();
    if (!_affordable) return;
    // Kept as a number because the listener may change or move the profile's record. The copy is
    // looked up again afterwards, and only a changed level redraws the card.
    const int before = owned->Level;
    OnClubUpgraded.Invoke(*this);
    owned = OwnedCopy();
    if (owned && owned->Level != before)
        Init(_data, Background() ? Background()->GetColor() : Engine::Color::White());
}

// Draws this card as in use and raises the event last, so the screen resets the other cards with
// this one already settled. It doesn't check ownership, so callers have to.
void ShopClubController::Equip() {
    _equipped = true;
    if (_parts.button) _parts.button->SetInteractable(false);
    SetEquipText(ShopTerms::EQUIPPED);
    SetShown(_parts.equippedBadge, true);
    OnClubEquipped.Invoke(*this);
}

void ShopClubController::Unequip() {
    _equipped = false;
    SetEquipText(ShopTerms::EQUIP);
    SetShown(_parts.equippedBadge, false);
    // A card not owned keeps the lock CheckPlayerCoins gave it; unlocking it here could offer a
    // club the player can't pay for.
    if (Owned() && _parts.button) _parts.button->SetInteractable(true);
}

}  // namespace Gorsefield
