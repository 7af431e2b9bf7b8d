#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/ui/TextLabel.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/BallStoppedState.h"
#include "game/menus/FanfareGrades.h"

namespace Gorsefield {

class GolfBallController;
class PowerMeterController;

// The word that pops up with the announcer: in the swing it grades each stop of the meter, in
// the flight it names how the ball came to rest. One instance serves one phase, chosen by
// SetState before the scene starts.
class FanfareController : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    // Set with the scene.
    void SetFanfares(std::vector<Fanfare> fanfares) { _fanfare = std::move(fanfares); }
    // The term shown; its object is the one scaled, tinted and switched on and off.
    void SetTextTerm(Engine::LocalizedTerm* term);
    void SetState(GameStates state) { _state = state; }
    GameStates State() const { return _state; }
    void SetTextTimeDuration(float seconds) { _textTimeDuration = seconds > 0.0f ? seconds : 1.0f; }
    void SetTextScale(float scale) { _textScale = scale; }

    void HandleMeterStopped(float diff);
    void HandleBallStopped(BallStoppedState state);

    // The first style for `level`; a level the scene left out shows plain white at full size.
    Fanfare GetFanfareForAccuracy(FanfareLevels level) const;
    // The drive's power word, from the player's ball and club.
    std::string GetTermForPower() const;
    void PlaySoundForTerm(const std::string& term) const;
    Engine::Color GetColorForResult(BallStoppedState state) const;

    bool FanfareActive() const { return _fanfareActive; }
    const std::string& ShownTerm() const { return _shownTerm; }
    float TargetScale() const { return _targetScale; }
    Engine::TextLabel* Text() const { return _fanfareText.Get(); }

    // Raised with the term each time a fanfare pops up.
    Engine::Event<const std::string&> OnFanfareShown;

protected:
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    float CurrentPowerRatio() const;
    void Show(const std::string& term, float fromScale, float toScale, Engine::Color color);
    void SetTextScaleNow(float scale);

    std::vector<Fanfare> _fanfare;
    Engine::WeakRef<Engine::LocalizedTerm> _fanfareTextTerm;
    GameStates _state = GameStates::None;
    Engine::WeakRef<Engine::TextLabel> _fanfareText;
    float _textTimeDuration = 1.0f;
    float _textLerpValue = 0.0f;
    float _textScale = 0.4f;
    float _targetScale = 1.0f;
    bool _fanfareActive = false;

    std::string _shownTerm;
    Engine::WeakRef<PowerMeterController> _meter;
    Engine::WeakRef<GolfBallController> _ball;
};

}  // namespace Gorsefield
