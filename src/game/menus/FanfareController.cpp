/*
 * Pops up a word, with a sound, when the swing meter or the ball stops. Start subscribes to one of
 * the two events according to _state, so the state has to be set before it runs. A stop then goes
 * from its handler, which picks the word, sound, colour and scale, to Show, which stores them,
 * restarts the progress and raises OnFanfareShown. Update carries the shared progress from 0 to 1,
 * animating the word, and finally switches it off.
 */
#include "game/menus/FanfareController.h"

#include <algorithm>

#include "engine/animation/Easing.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "game/audio/SoundManager.h"
#include "game/course/GolfBallController.h"
#include "game/swing/PlayerManager.h"
#include "game/swing/PowerMeterController.h"

namespace Gorsefield {

void FanfareController::SetTextTerm(Engine::LocalizedTerm* term) {
    _fanfareTextTerm = term;
    // The label has to sit on the term's own object; a null term clears both references.
    _fanfareText = term ? term->GetGameObject().GetComponent<Engine::TextLabel>() : nullptr;
}

void FanfareController::Start() {
    PlayerManager* player = PlayerManager::Instance();
    if (!player) return;
    if (_state == GameStates::Swing) {
        _meter = player->PowerMeter();
        if (PowerMeterController* meter = _meter.Get())
            meter->OnMeterStopped.Attach(this, &FanfareController::HandleMeterStopped);
    } else if (_state == GameStates::Ball) {
        _ball = player->GolfBall();
        if (GolfBallController* ball = _ball.Get())
            ball->OnBallStopped.Attach(this, &FanfareController::HandleBallStopped);
    }
}

// Start fills at most one of the two references, so the other phase is skipped here without asking
// _state.
void FanfareController::OnDestroy() {
    if (PowerMeterController* meter = _meter.Get())
        meter->OnMeterStopped.Detach(this, &FanfareController::HandleMeterStopped);
    if (GolfBallController* ball = _ball.Get())
        ball->OnBallStopped.Detach(this, &FanfareController::HandleBallStopped);
}

void FanfareController::HandleMeterStopped(float diff) {
    // A stop during a running word is dropped together with its sound; a ball's stop has no such
    // check and replaces the word on show.
    if (_fanfareActive) return;
    const FanfareLevels level = LevelForDiff(diff);
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlaySound(SoundForLevel(level));
    const Fanfare entry = GetFanfareForAccuracy(level);
    Engine::Color color = entry.FontColor;
    // The word starts invisible, and Update then raises its alpha.
    color.a = 0.0f;
    Show(FanfareTerm(entry.Term), _textScale, entry.Scale, color);
}

void FanfareController::HandleBallStopped(BallStoppedState state) {
    const std::string term = TermForResult(state, CurrentPowerRatio());
    PlaySoundForTerm(term);
    Show(term, 0.0f, 1.2f, GetColorForResult(state));
}

Fanfare FanfareController::GetFanfareForAccuracy(FanfareLevels level) const {
    const auto it = std::find_if(_fanfare.begin(), _fanfare.end(),
                                 [level](const Fanfare& f) { return f.Term == level; });
    if (it != _fanfare.end()) return *it;
    return Fanfare{level, Engine::Color::White(), 1.0f};
}

float FanfareController::CurrentPowerRatio() const {
    const PlayerManager* player = PlayerManager::Instance();
    const GolfBallController* ball = player ? player->GolfBall() : nullptr;
    // Without a ball the ratio is 0, so a normal stop gets the weakest word, in red. A ball power
    // of 80 with a club of 100 gives 0.8: the good word, in green.
    if (!ball) return 0.0f;
    return PowerRatio(ball->CurrentPower(), player->ActiveClub().Power);
}

std::string FanfareController::GetTermForPower() const {
    return TermForPower(CurrentPowerRatio());
}

void FanfareController::PlaySoundForTerm(const std::string& term) const {
    const auto sound = SoundForTerm(term);
    if (!sound) return;
    if (SoundManager* sounds = SoundManager::Instance()) sounds->PlayVoiceOver(*sound, false, true);
}

Engine::Color FanfareController::GetColorForResult(BallStoppedState state) const {
    return ColorForResult(state, CurrentPowerRatio());
}

void FanfareController::Show(const std::string& term, float fromScale, float toScale,
                             Engine::Color color) {
    _shownTerm = term;
    if (Engine::LocalizedTerm* text = _fanfareTextTerm.Get()) {
        text->SetTerm(term);
        // Scaled before it is switched on, so the word does not appear at the size the last one
        // ended with.
        SetTextScaleNow(fromScale);
        text->GetGameObject().SetActive(true);
    }
    _targetScale = toScale;
    if (Engine::TextLabel* label = _fanfareText.Get()) label->SetColor(color);
    _textLerpValue = 0.0f;
    // Set before the event is raised, so a listener finds FanfareActive and ShownTerm already up
    // to date.
    _fanfareActive = true;
    OnFanfareShown.Invoke(term);
}

void FanfareController::SetTextScaleNow(float scale) {
    Engine::LocalizedTerm* text = _fanfareTextTerm.Get();
    if (!text) return;
    Engine::Transform& t = text->GetGameObject().GetTransform();
    Engine::Vector3 s = t.LocalScale();
    s.x = scale;
    s.y = scale;
    t.SetLocalScale(s);
}

void FanfareController::Update() {
    if (!_fanfareActive) return;
    // With a duration of 2 seconds, a frame of 0.1 adds 0.05. SetTextTimeDuration keeps the
    // divisor above zero.
    _textLerpValue += Engine::Time::DeltaTime() / _textTimeDuration;
    // The progress runs 0..1 whatever the duration, so the word stays exactly that long.
    if (_textLerpValue >= 1.0f) {
        _fanfareActive = false;
        if (Engine::LocalizedTerm* text = _fanfareTextTerm.Get())
            text->GetGameObject().SetActive(false);
        return;
    }
    const float p = _textLerpValue;
    // Doubling p lets the fade-in finish at half time; the clamp holds the alpha within range
    // after that.
    const float alpha = std::clamp(Engine::Easing::ExpoOut(2.0f * p), 0.0f, 1.0f);
    // Going from 0.4 to 1.3, an eased value of 0.5 gives a scale of 0.85.
    SetTextScaleNow(_textScale + (_targetScale - _textScale) * Engine::Easing::BounceOut(p));
    if (Engine::TextLabel* label = _fanfareText.Get()) {
        Engine::Color c = label->GetColor();
        c.a = alpha;
        label->SetColor(c);
    }
}

}  // namespace Gorsefield
