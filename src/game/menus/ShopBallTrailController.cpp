/*
 * Runs one ball trail row of the shop: it shows the trail's name, price and preview, and offers
 * either buying or equipping. The row holds the shop's data and looks up the player's copy afresh
 * when it needs to know about ownership. It changes no profile itself: clicks raise events with
 * the row as argument, and after a purchase event the row checks whether a copy now exists. Init
 * fills the row, and coin updates arrive from PlayerLoader between Start and OnDestroy.
 */
#include "game/menus/ShopBallTrailController.h"

#include <string>

#include "game/data/PlayerLoader.h"
#include "game/menus/ShopClubOrder.h"
#include "game/menus/ShopTerms.h"

namespace Gorsefield {
namespace {

void SetShown(Engine::Button* button, bool shown) {
    if (button) button->GetGameObject().SetActive(shown);
}

// A missing record or a missing or empty id gives null before the profile is asked, so such a row
// counts as not owned.
std::shared_ptr<BallTrailData> PlayerCopy(const std::shared_ptr<BallTrailData>& data) {
    if (!data || !data->UniqueId || data->UniqueId->empty()) return nullptr;
    return PlayerLoader::GetPlayerBallTrailData(*data->UniqueId);
}

}  // namespace

// A cloned row starts with pointers to the template's widgets. A widget pointer added to the parts
// must be mapped here too, or the clone would drive the template's.
void ShopBallTrailParts::Remap(const Engine::CloneMap& map) {
    ballName = map.Map(ballName);
    ballCost = map.Map(ballCost);
    equipButton = map.Map(equipButton);
    equipText = map.Map(equipText);
    purchaseButton = map.Map(purchaseButton);
    previewButton = map.Map(previewButton);
    preview = map.Map(preview);
    equippedBadge = map.Map(equippedBadge);
}

void ShopBallTrailController::Start() {
    if (_parts.equipButton)
        _parts.equipButton->OnClick.Attach(this, &ShopBallTrailController::Equip);
    if (_parts.purchaseButton)
        _parts.purchaseButton->OnClick.Attach(this, &ShopBallTrailController::OnPurchaseClicked);
    if (_parts.previewButton)
        _parts.previewButton->OnClick.Attach(this, &ShopBallTrailController::SelectParticle);
    PlayerLoader::Instance().UpdateCoins.Attach(this, &ShopBallTrailController::HandleCoinsUpdated);
    _started = true;
}

// PlayerLoader is shared and can outlive the row, so its event must let go of it. A row destroyed
// before Start attached nothing and returns early.
void ShopBallTrailController::OnDestroy() {
    if (!_started) return;
    if (_parts.equipButton)
        _parts.equipButton->OnClick.Detach(this, &ShopBallTrailController::Equip);
    if (_parts.purchaseButton)
        _parts.purchaseButton->OnClick.Detach(this, &ShopBallTrailController::OnPurchaseClicked);
    if (_parts.previewButton)
        _parts.previewButton->OnClick.Detach(this, &ShopBallTrailController::SelectParticle);
    PlayerLoader::Instance().UpdateCoins.Detach(this, &ShopBallTrailController::HandleCoinsUpdated);
}

void ShopBallTrailController::OnCloned(const Engine::CloneMap& map) {
    ListRowBase::OnCloned(map);
    _parts.Remap(map);
}

bool ShopBallTrailController::Owned() const {
    return PlayerCopy(_data) != nullptr;
}

void ShopBallTrailController::Init(std::shared_ptr<BallTrailData> data) {
    _data = std::move(data);
    if (_parts.ballName) _parts.ballName->SetText(_data ? _data->Name.value_or("") : "");
    if (_parts.preview && _data) _parts.preview->ShowTrail(_data->ParticleEffectName.value_or(""));
    const std::shared_ptr<BallTrailData> copy = PlayerCopy(_data);
    if (copy) {
        SetShown(_parts.purchaseButton, false);
        SetShown(_parts.equipButton, true);
    } else {
        // Without data the price reads "-"; a cost of 500 reads "500".
        if (_parts.ballCost) _parts.ballCost->SetText(_data ? std::to_string(_data->Cost) : "-");
        SetShown(_parts.purchaseButton, true);
        SetShown(_parts.equipButton, false);
    }
    CheckPlayerCoins();
    if (copy) {
        // Comes after the general switch above and has the last word: the button stays only if the
        // copy is marked as owned.
        SetShown(_parts.equipButton, copy->Owned);
        SetEquipState(copy->Equipped);
    } else {
        SetEquipState(false);
    }
}

void ShopBallTrailController::SetEquipState(bool equipped) {
    _equipped = equipped;
    if (_parts.equipButton) _parts.equipButton->SetInteractable(!equipped);
    if (_parts.equipText)
        _parts.equipText->SetTerm(equipped ? ShopTerms::EQUIPPED : ShopTerms::EQUIP);
    if (_parts.equippedBadge) _parts.equippedBadge->SetActive(equipped);
}

void ShopBallTrailController::CheckPlayerCoins() {
    const PlayerData* player = PlayerLoader::Player();
    // With no player loaded the row reckons with 0 coins.
    const int coins = player ? player->Coins : 0;
    // A trail the player has costs nothing more; one without a sound price is never for sale.
    _affordable = Owned() || (_data && CanAfford(_data->Cost, coins));
    if (_parts.ballCost) _parts.ballCost->SetColor(_affordable ? _parts.canPay : _parts.cannotPay);
    if (_parts.purchaseButton) _parts.purchaseButton->SetInteractable(_affordable);
}

void ShopBallTrailController::OnPurchaseClicked() {
    if (!_data || Owned()) return;
    CheckPlayerCoins();
    if (!_affordable) return;
    // Listeners carry out the purchase during this call; the check below relies on that.
    OnBallTrailPurchased.Invoke(*this);
    // The row shows the trail as the player's only once the profile took the purchase.
    if (!Owned()) {
        CheckPlayerCoins();
        return;
    }
    Init(_data);
}

void ShopBallTrailController::Equip() {
    if (!Owned()) return;
    // Set before the event, so a listener already sees this row as equipped.
    SetEquipState(true);
    OnBallTrailEquipped.Invoke(*this);
}

// Raises no event, so a listener of the equip event can call it on other rows without setting off
// another round.
void ShopBallTrailController::Unequip() {
    SetEquipState(false);
}

void ShopBallTrailController::SelectParticle() {
    OnBallTrailSelected.Invoke(*this);
}

}  // namespace Gorsefield
