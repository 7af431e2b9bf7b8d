#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/localization/LocalizationParams.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextLabel.h"
#include "game/data/TrophyData.h"
#include "game/data/TrophyProgress.h"
#include "game/menus/ListView.h"

namespace Gorsefield {

// The widgets of one trophy row, as the scene builds them.
struct TrophyRowParts {
    Engine::LocalizedTerm* trophyName = nullptr;
    Engine::LocalizedTerm* trophyDescription = nullptr;
    Engine::Image* trophyProgress = nullptr;
    Engine::Graphic* trophyIcon = nullptr;
    Engine::Graphic* trophyPlaque = nullptr;
    Engine::LocalizationParams* locParams = nullptr;
    Engine::Button* claimButton = nullptr;
    Engine::TextLabel* rewardAmount = nullptr;
    Engine::TextLabel* descriptionText = nullptr;
    Engine::TextLabel* progressText = nullptr;
};

// One row of the trophies screen: the trophy's current tier in its colour, the tier's name,
// the description with the target filled in, the bar for the tier, and a claim button with
// its coins while a reached tier waits to be paid.
class TrophyDisplayController : public ListRowBase {
public:
    void SetParts(const TrophyRowParts& parts);
    void SetFontMod(float fontMod) { _fontMod = fontMod; }

    // Fills the row for `data` on the background `color`.
    void Init(const TrophyData& data, Engine::Color color);

    const TrophyData& Data() const { return _data; }
    // The tier shown, none for a trophy without tiers.
    const TrophyTier* Tier() const { return _hasTier ? &_tier : nullptr; }
    int ActualProgress() const { return _actual; }
    // What the claim button pays, while it shows.
    const TrophyTier* RewardTier() const { return _rewardShown ? &_rewardData : nullptr; }
    Engine::Button* ClaimButton() const { return _claimButton.Get(); }

    // Raised when the claim paid: the trophy and the tier.
    Engine::Event<const TrophyData&, const TrophyTier&> OnRewardClaimed;

protected:
    void OnDestroy() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    // Tints the row for its tier and fills the bar (`ratio` drawn within 0..1).
    void ShowTier(Engine::Color c, float ratio, const std::string& progress);
    void EnableReward(const TrophyTier& tier);
    void ClaimReward();
    void DisableReward();
    void Unbind();

    Engine::WeakRef<Engine::LocalizedTerm> _trophyName;
    Engine::WeakRef<Engine::LocalizedTerm> _trophyDescription;
    Engine::WeakRef<Engine::Image> _trophyProgress;
    Engine::WeakRef<Engine::Graphic> _trophyIcon, _trophyPlaque;
    Engine::WeakRef<Engine::LocalizationParams> _locParams;
    Engine::WeakRef<Engine::Button> _claimButton;
    Engine::WeakRef<Engine::TextLabel> _rewardAmount;
    Engine::WeakRef<Engine::TextLabel> _descriptionText;
    Engine::WeakRef<Engine::TextLabel> _progressText;
    Engine::WeakRef<Engine::Button> _boundButton;
    TrophyData _data;
    TrophyTier _tier;
    TrophyTier _rewardData;
    int _actual = 0;
    bool _hasTier = false;
    bool _rewardShown = false;
    float _fontMod = 2.398f;
};

}  // namespace Gorsefield
