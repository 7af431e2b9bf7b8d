#pragma once

#include <memory>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/BallTrailData.h"
#include "game/menus/ListView.h"
#include "game/menus/ShopTrailPreview.h"

namespace Gorsefield {

// The widgets of a ball-trail card, as its builder made them.
struct ShopBallTrailParts {
    Engine::TextLabel* ballName = nullptr;
    Engine::TextLabel* ballCost = nullptr;
    Engine::Button* equipButton = nullptr;
    Engine::LocalizedTerm* equipText = nullptr;
    Engine::Button* purchaseButton = nullptr;
    // Tapping the preview plays it.
    Engine::Button* previewButton = nullptr;
    ShopTrailPreview* preview = nullptr;
    Engine::GameObject* equippedBadge = nullptr;
    Engine::Color canPay = Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    Engine::Color cannotPay = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);

    void Remap(const Engine::CloneMap& map);
};

// One ball trail of the shop: its name and particles, and its price with a buy button until
// the player has it, then an equip button. The screen carries the purchase and the equipping
// out through the profile.
class ShopBallTrailController : public ListRowBase {
public:
    Engine::Event<ShopBallTrailController&> OnBallTrailSelected;
    Engine::Event<ShopBallTrailController&> OnBallTrailEquipped;
    Engine::Event<ShopBallTrailController&> OnBallTrailPurchased;

    void SetParts(const ShopBallTrailParts& parts) { _parts = parts; }
    const ShopBallTrailParts& Parts() const { return _parts; }

    void Init(std::shared_ptr<BallTrailData> data);
    void CheckPlayerCoins();
    void Equip();
    void Unequip();
    void OnPurchaseClicked();
    void SelectParticle();
    void HandleCoinsUpdated(int) { CheckPlayerCoins(); }

    const std::shared_ptr<BallTrailData>& Data() const { return _data; }
    bool Owned() const;
    bool EquippedRow() const { return _equipped; }
    bool Affordable() const { return _affordable; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void SetEquipState(bool equipped);

    ShopBallTrailParts _parts;
    std::shared_ptr<BallTrailData> _data;
    bool _equipped = false;
    bool _affordable = false;
    bool _started = false;
};

}  // namespace Gorsefield
