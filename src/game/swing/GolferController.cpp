/*
 * Drives the golfer's animator and voice lines from the stops of the power meter. _swingStage
 * holds the number of the next stop: each stop plays the back swing of that number and then raises
 * it, up to the stage limit. The last stop also starts DownSwing, which waits and plays the down
 * swing for the number reached. The clip's event comes back through HandleAnimationEvent and is
 * passed on as OnBallHit. Entering Swing puts the golfer back to idle at stage 1.
 */
#include "game/swing/GolferController.h"

#include "engine/core/GameObject.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Log.h"
#include "game/audio/SoundManager.h"
#include "game/core/TallowmereConstants.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

void RemoveAll(std::string& text, std::string_view part) {
    // An empty part is found at every position and erases nothing, so the loop would never end.
    if (part.empty()) return;
    // The search goes on where the text was cut, and text joined by a cut is not looked at again:
    // taking "ab" from "aabb" leaves "ab".
    for (auto at = text.find(part); at != std::string::npos; at = text.find(part, at))
        text.erase(at, part.size());
}

// The charge line of a stage, looked up by its name as the sound list spells it.
void PlayChargeVoice(int stage, bool playSound) {
    const std::string text = TallowmereConstants::SFX_GAME_CHARGE + std::to_string(stage);
    SoundName name{};
    SoundManager* sounds = SoundManager::Instance();
    // A stage whose name is not in the sound list stays silent.
    if (sounds && ParseSoundName(text, name)) sounds->PlayVoiceOver(name, true, playSound);
}

}  // namespace

std::string GolferController::ClubSpriteName(std::string_view assetPath) {
    std::string name(assetPath);
    RemoveAll(name, TallowmereConstants::RESOURCES_FOLDER_PATH);
    RemoveAll(name, TallowmereConstants::PNG_EXTENSION);
    return name;
}

void GolferController::Start() {
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &GolferController::HandleStateChanged);
    if (Engine::Animator* animator = _animator.Get())
        animator->OnAnimationEvent(BallHitEvent)
            .Attach(this, &GolferController::HandleAnimationEvent);
}

void GolferController::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &GolferController::HandleStateChanged);
    if (Engine::Animator* animator = _animator.Get())
        animator->OnAnimationEvent(BallHitEvent)
            .Detach(this, &GolferController::HandleAnimationEvent);
}

void GolferController::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    if (current != GameStates::Swing) return;
    Reset();
    // Reset lowers every parameter, this one too, so it has to be raised afterwards.
    if (Engine::Animator* animator = _animator.Get(); animator && !animator->GetBool(AnimStarted))
        animator->SetBool(AnimStarted, true);
}

void GolferController::Reset() {
    // A down swing still waiting belongs to the round that is over.
    StopAllRoutines();
    // Set before the animator check, so the count starts over even without one.
    _swingStage = 1;
    Engine::Animator* animator = _animator.Get();
    if (!animator) return;
    for (const std::string& parameter : animator->Parameters())
        animator->SetBool(parameter, false);
    animator->Play(AnimIdle);
}

void GolferController::UpdateClubImage() {
    Engine::SpriteRenderer* club = _clubSprite.Get();
    const PlayerManager* player = PlayerManager::Instance();
    if (!club || !player) return;
    const std::string name = ClubSpriteName(player->ActiveClub().AssetPath.value_or(""));
    if (_clubAtlas && _clubAtlas->Has(name)) {
        club->SetSprite(_clubAtlas->GetSprite(name));
        return;
    }
    // Clearing the sprite keeps the previous club from staying in the golfer's hands.
    club->SetSprite({});
    Engine::Log::Warning("GOLFER - no club picture \"" + name +
                         "\" in the club atlas; the golfer swings without a club");
}

void GolferController::HandlePowerUpdated(bool isLastStage) {
    // Before Start the stored reference is empty, so the instance is asked directly.
    const GameManager* game = _gameManager ? _gameManager.Get() : GameManager::Instance();
    if (!game || !game->IsGameplayActive()) return;
    if (_swingStage <= TallowmereConstants::POWER_METER_MAX_STAGES) {
        if (Engine::Animator* animator = _animator.Get())
            animator->Play(AnimBackSwingName + std::to_string(_swingStage));
        PlayChargeVoice(_swingStage, true);
        // The number now points at the next stage: after three stops it is 4, and DownSwing plays
        // SwingFromStage4, which the rig builds from the Stage3 pose.
        _swingStage =
            Engine::Mathf::Clamp(_swingStage + 1, 1, TallowmereConstants::POWER_METER_MAX_STAGES);
    }
    if (isLastStage) StartRoutine(DownSwing());
}

Engine::Routine GolferController::DownSwing() {
    co_await Engine::Seconds{TallowmereConstants::GOLFER_DOWN_SWING_DELAY};
    if (Engine::Animator* animator = _animator.Get())
        animator->Play(AnimDownSwingName + std::to_string(_swingStage));
    if (SoundManager* sounds = SoundManager::Instance())
        sounds->PlaySound(SoundName::SFX_GAME_GOLF_SWING);
    // Asked for without sound, the charge line still playing fades out.
    PlayChargeVoice(_swingStage, false);
    co_await Engine::EndOfFrame{};
}

void GolferController::HandleAnimationEvent(const Engine::AnimationEvent& /*e*/) {
    HandleBallHit();
}

void GolferController::HandleBallHit() {
    OnBallHit.Invoke();
}

}  // namespace Gorsefield
