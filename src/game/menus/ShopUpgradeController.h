#pragma once

#include <array>
#include <optional>

#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/localization/LocalizationParams.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/math/Color.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/GameUpgrades.h"
#include "game/data/Upgrade.h"
#include "game/menus/ListView.h"

namespace Gorsefield {

inline constexpr int kGameUpgradeCount = 6;

// The widgets of an upgrade card, as its builder made them.
struct ShopUpgradeParts {
    Engine::LocalizedTerm* upgradeName = nullptr;
    Engine::LocalizedTerm* upgradeDescription = nullptr;
    Engine::Button* purchaseButton = nullptr;
    Engine::TextLabel* cost = nullptr;
    Engine::GameObject* maxLevel = nullptr;
    Engine::Image* coinImage = nullptr;
    // "Level {[LEVEL]}", its parameter beside it.
    Engine::LocalizationParams* currentLevel = nullptr;
    // One pip per level, lit up to the current one.
    std::array<Engine::Image*, 5> levelPips{};
    Engine::Image* icon = nullptr;
    // The icon of each upgrade, by its GameUpgrades value.
    std::array<Engine::Sprite, kGameUpgradeCount> icons{};
    Engine::Color canPay = Engine::Color(0.0f, 1.0f, 0.0f, 1.0f);
    Engine::Color cannotPay = Engine::Color(1.0f, 0.0f, 0.0f, 1.0f);
    Engine::Color pipOn = Engine::Color::White();
    Engine::Color pipOff = Engine::Color::Black();

    void Remap(const Engine::CloneMap& map);
};

// One of the six game upgrades: its name and description, icon, current level and the price
// of the next level, which its button buys through the profile. A purchase locks the button
// until the coin change that follows it refreshes the row.
class ShopUpgradeController : public ListRowBase {
public:
    Engine::Event<const Upgrade&> OnUpgradePurchased;

    void SetParts(const ShopUpgradeParts& parts) { _parts = parts; }
    const ShopUpgradeParts& Parts() const { return _parts; }

    // `upgrade` may be null: the row then only takes its background.
    void Init(const Upgrade* upgrade, Engine::Color background, bool initialSetup);
    void SetupIcon();
    void SetInteractable();
    // The player can pay the next level.
    bool CheckPlayerCoins() const;
    void OnPurchaseClicked();
    void HandleCoinsUpdated(int coins);

    static const char* GetNameForStat(GameUpgrades stat);
    static const char* GetDescriptionForStat(GameUpgrades stat);

    const std::optional<Upgrade>& Data() const { return _data; }
    // The next level's price from the price table (0 when the table has none).
    int Price() const;
    bool AtTopLevel() const;
    bool ButtonLocked() const { return _buttonLock; }

protected:
    void Start() override;
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    ShopUpgradeParts _parts;
    std::optional<Upgrade> _data;
    bool _buttonLock = false;
    bool _started = false;
};

}  // namespace Gorsefield
