/*
 * Draws one trophy row and runs its claim button. Init takes the current tier for the row's look
 * and, separately, the offered tier that the button pays. EnableReward stores that offer and
 * attaches ClaimReward, DisableReward withdraws both, and _boundButton remembers which button
 * holds the attachment. A claim is paid through PlayerLoader, and listeners hear of it only when
 * that succeeds. The widgets have to be set before Init, which skips missing ones.
 */
#include "game/menus/TrophyDisplayController.h"

#include <algorithm>
#include <string>

#include "game/data/PlayerLoader.h"
#include "game/menus/TrophyTiers.h"

namespace Gorsefield {

void TrophyDisplayController::SetParts(const TrophyRowParts& parts) {
    _trophyName = parts.trophyName;
    _trophyDescription = parts.trophyDescription;
    _trophyProgress = parts.trophyProgress;
    _trophyIcon = parts.trophyIcon;
    _trophyPlaque = parts.trophyPlaque;
    _locParams = parts.locParams;
    _claimButton = parts.claimButton;
    _rewardAmount = parts.rewardAmount;
    _descriptionText = parts.descriptionText;
    _progressText = parts.progressText;
}

// Each reference still names the source row's widget until it is mapped, so a new widget field
// needs its own line here.
void TrophyDisplayController::OnCloned(const Engine::CloneMap& map) {
    ListRowBase::OnCloned(map);
    _trophyName = map.Map(_trophyName.Get());
    _trophyDescription = map.Map(_trophyDescription.Get());
    _trophyProgress = map.Map(_trophyProgress.Get());
    _trophyIcon = map.Map(_trophyIcon.Get());
    _trophyPlaque = map.Map(_trophyPlaque.Get());
    _locParams = map.Map(_locParams.Get());
    _claimButton = map.Map(_claimButton.Get());
    _rewardAmount = map.Map(_rewardAmount.Get());
    _descriptionText = map.Map(_descriptionText.Get());
    _progressText = map.Map(_progressText.Get());
    // A kept reference would name the source row's button, and Unbind would then act on that one.
    _boundButton.Reset();
}

void TrophyDisplayController::OnDestroy() {
    Unbind();
}

void TrophyDisplayController::Init(const TrophyData& data, Engine::Color color) {
    _data = data;
    if (Engine::Image* background = Background()) background->SetColor(color);
    const TrophyProgress progress = TrophyTiers::ProgressOf(data);
    const TrophyTier* tier = TrophyTiers::Current(data, progress.Progress);
    // Tier() goes by this flag, because _tier keeps its last value when a trophy has none.
    _hasTier = tier != nullptr;
    if (!tier) {
        // Nothing to work towards: a blank row, so a reused one shows nothing of its last trophy.
        _actual = 0;
        ShowTier(TrophyTiers::Colour(static_cast<TrophyLevels>(-1)), 0.0f, "");
        if (Engine::LocalizedTerm* name = _trophyName.Get()) name->SetTerm("");
        if (Engine::LocalizedTerm* description = _trophyDescription.Get())
            description->SetTerm(data.Description.value_or(""));
        DisableReward();
        return;
    }
    _tier = *tier;
    // Kept unclamped for ActualProgress(); only the bar and its text are limited.
    _actual = PlayerLoader::GetActualProgress(data, *tier, progress);

    // Beyond the last target the bar is drawn full.
    const float ratio = tier->Target > 0 ? static_cast<float>(_actual) / tier->Target : 1.0f;
    // With 70 of 50 the text reads "50 / 50", and ShowTier cuts the ratio of 1.4 to 1.
    ShowTier(TrophyTiers::Colour(tier->Level), ratio,
             std::to_string(std::min(_actual, std::max(tier->Target, 0))) + " / " +
                 std::to_string(tier->Target));

    if (Engine::LocalizedTerm* name = _trophyName.Get()) name->SetTerm(tier->Name.value_or(""));
    // Set before the description is refreshed, so that its text is built with this tier's target
    // even if a reused row keeps the same term.
    if (Engine::LocalizationParams* params = _locParams.Get())
        params->SetParameterValue("TARGET", std::to_string(tier->Target));
    if (Engine::LocalizedTerm* description = _trophyDescription.Get()) {
        description->SetTerm(data.Description.value_or(""));
        description->Refresh();
    }

    // Asked separately because the tier waiting to be paid need not be the one drawn above.
    if (const TrophyTier* offered = TrophyTiers::Offered(data, progress)) {
        EnableReward(*offered);
    } else {
        DisableReward();
    }
}

void TrophyDisplayController::ShowTier(Engine::Color c, float ratio, const std::string& progress) {
    if (Engine::Graphic* plaque = _trophyPlaque.Get()) plaque->SetColor(c);
    if (Engine::Graphic* icon = _trophyIcon.Get()) icon->SetColor(c);
    // Dividing darkens the tier colour: at the default 2.398, a channel of 0.9 becomes about
    // 0.375. The divisor must not be zero; alpha is fixed at 1.
    if (Engine::TextLabel* text = _descriptionText.Get())
        text->SetColor({c.r / _fontMod, c.g / _fontMod, c.b / _fontMod, 1.0f});
    if (Engine::Image* bar = _trophyProgress.Get())
        bar->SetFillAmount(std::clamp(ratio, 0.0f, 1.0f));
    if (Engine::TextLabel* text = _progressText.Get()) text->SetText(progress);
}

// Does nothing when no button is bound, so callers need not check first.
void TrophyDisplayController::Unbind() {
    if (Engine::Button* bound = _boundButton.Get())
        bound->OnClick.Detach(this, &TrophyDisplayController::ClaimReward);
    _boundButton.Reset();
}

void TrophyDisplayController::EnableReward(const TrophyTier& tier) {
    // Copied because the click comes later and pays from this field.
    _rewardData = tier;
    _rewardShown = true;
    if (Engine::TextLabel* amount = _rewardAmount.Get())
        amount->SetText(std::to_string(tier.Reward));
    Engine::Button* button = _claimButton.Get();
    if (!button) return;
    // Bound once, whatever the row showed before.
    Unbind();
    // Without the Unbind before it, each refill would add another attachment, and one click would
    // claim several times.
    button->OnClick.Attach(this, &TrophyDisplayController::ClaimReward);
    _boundButton = button;
    // Named after the statistic, so a script can claim a trophy wherever the order puts it.
    button->GetGameObject().SetName("Claim" + std::string(Xml::EnumName(_data.Stat)));
    button->SetInteractable(true);
    button->GetGameObject().SetActive(true);
}

void TrophyDisplayController::DisableReward() {
    _rewardShown = false;
    Unbind();
    if (Engine::Button* button = _claimButton.Get()) {
        button->SetInteractable(false);
        button->GetGameObject().SetActive(false);
    }
}

void TrophyDisplayController::ClaimReward() {
    // Turns away a further call once the offer has been withdrawn.
    if (!_rewardShown) return;
    // A local copy keeps the tier unchanged for the payment and the listeners, even if the row is
    // refilled meanwhile.
    const TrophyTier tier = _rewardData;
    // The button goes at once; a further tier of the same trophy shows at the next opening.
    DisableReward();
    if (PlayerLoader::Instance().ClaimReward(_data.Stat, tier)) OnRewardClaimed.Invoke(_data, tier);
}

}  // namespace Gorsefield
