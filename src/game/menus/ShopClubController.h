#pragma once

#include <optional>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/GolfClubData.h"
#include "game/menus/ListView.h"

namespace Gorsefield {

// The widgets of a club card, as its builder made them.
struct ShopClubParts {
    Engine::TextLabel* clubName = nullptr;
    Engine::TextLabel* clubPower = nullptr;
    Engine::TextLabel* clubAccuracy = nullptr;
    Engine::TextLabel* clubStages = nullptr;
    Engine::Image* powerBar = nullptr;
    Engine::Image* accuracyBar = nullptr;
    Engine::Image* stagesBar = nullptr;
    Engine::TextLabel* clubCost = nullptr;
    // Coin (a price) or upgrade arrow (the next level's price); its parent is the price tag.
    Engine::Image* purchaseIcon = nullptr;
    // The price tag of an owned club buys its next level.
    Engine::Button* upgradeButton = nullptr;
    Engine::Image* clubImage = nullptr;
    Engine::GameObject* purchaseParent = nullptr;
    Engine::GameObject* equipParent = nullptr;
    Engine::LocalizedTerm* equipText = nullptr;
    Engine::GameObject* equippedBadge = nullptr;
    Engine::Button* button = nullptr;
    Engine::Sprite coinIcon;
    Engine::Sprite upgradeIcon;
    Engine::Color canPay = Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    Engine::Color cannotPay = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);

    void Remap(const Engine::CloneMap& map);
};

// The largest stats of the catalogue, so every card's bars share one scale.
struct ShopStatRange {
    int power = 1;
    int accuracy = 1;
    int stages = 1;
};

// One club of the shop: its picture, name, power, accuracy, stages and price. A club the
// player owns shows in colour with its next level's price; one not owned is a black
// silhouette with its price, green when the player can pay it and red when not. The row's one
// button buys a club not owned and equips an owned one, and an owned club's price tag buys its
// next level; the screen carries these out.
class ShopClubController : public ListRowBase {
public:
    Engine::Event<ShopClubController&> OnClubEquipped;
    Engine::Event<ShopClubController&> OnClubPurchased;
    Engine::Event<ShopClubController&> OnClubUpgraded;

    void SetParts(const ShopClubParts& parts) { _parts = parts; }
    const ShopClubParts& Parts() const { return _parts; }
    void SetStatRange(ShopStatRange range) { _range = range; }

    void Init(const GolfClubData& data, Engine::Color background);
    void CheckPlayerCoins();
    void CheckPlayerCoins(int coins);
    void Equip();
    void Unequip();
    void OnPurchaseClicked();
    void Purchase();
    // Buys an owned club's next level through the screen; the card shows it once the profile
    // took it.
    void OnUpgradeClicked();
    void HandleCoinsUpdated(int coins) { CheckPlayerCoins(coins); }

    const GolfClubData& Data() const { return _data; }
    // The player's copy of this club, or null.
    const GolfClubData* OwnedCopy() const;
    bool Owned() const { return OwnedCopy() != nullptr; }
    // This row shows the club in use.
    bool EquippedRow() const { return _equipped; }
    // The price the row shows: a club not owned costs entry 0, an owned one its next level;
    // none for an owned club at its top level or a club without any steps.
    std::optional<int> Price() const;
    bool Affordable() const { return _affordable; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    void ShowStats(const UpgradeData* step);
    void ShowPriceTag(bool shown, const Engine::Sprite& icon, std::optional<int> price);
    void SetEquipText(const char* term);

    ShopClubParts _parts;
    ShopStatRange _range;
    GolfClubData _data;
    bool _equipped = false;
    bool _affordable = false;
    bool _started = false;
};

// The picture's name in the clubs atlas: the asset path without its folder and extension.
std::string ClubPictureName(const GolfClubData& club);

}  // namespace Gorsefield
