#pragma once

#include <string>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/localization/LocalizationParams.h"
#include "game/core/GameManager.h"

namespace Gorsefield {

class GolfBallController;

// The flight's HUD: open only while the ball flies (the Ball state), it shows the flight gauge,
// the distance from the tee in the yards the player is shown, and, when the slam upgrade allows
// more than one slam, how many slams are left.
class FlightHudController : public Engine::Component {
public:
    using GameStates = GameManager::GameStates;

    // The texts it fills: "{DISTANCE}" with one decimal, "{COUNT}" with the slams left.
    static constexpr const char* DISTANCE_TERM = "MENU_HUD_FLIGHT_DISTANCE";
    static constexpr const char* SLAMS_TERM = "MENU_HUD_FLIGHT_SLAMS";
    static constexpr const char* DISTANCE_PARAM = "DISTANCE";
    static constexpr const char* SLAMS_PARAM = "COUNT";

    // Scene content.
    void SetMenuAnimator(Engine::Animator* animator) { _menuAnimator = animator; }
    void SetDistance(Engine::LocalizationParams* params) { _distance = params; }
    void SetSlams(Engine::LocalizationParams* params) { _slams = params; }
    // The slam count's own object, shown only when there is more than the one slam.
    void SetSlamBadge(Engine::GameObject* badge) { _slamBadge = badge; }
    // Tests and scenes without a ball in the usual place.
    void SetBall(GolfBallController* ball);

    void HandleStateChanged(GameStates current, GameStates previous);

    bool Shown() const { return _shown; }
    bool SlamsShown() const { return _slamsShown; }
    // "87.4": the distance as the HUD writes it.
    static std::string FormatYards(float yards);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetShown(bool shown);
    void Refresh();
    GolfBallController* Ball();
    int SlamsAllowed() const;

    Engine::WeakRef<Engine::Animator> _menuAnimator;
    Engine::WeakRef<Engine::LocalizationParams> _distance;
    Engine::WeakRef<Engine::LocalizationParams> _slams;
    Engine::WeakRef<Engine::GameObject> _slamBadge;
    Engine::WeakRef<GolfBallController> _ball;
    Engine::WeakRef<GameManager> _gameManager;
    std::string _shownDistance;
    int _slamsAllowed = 1;
    int _shownSlams = -1;
    bool _shown = false;
    bool _slamsShown = false;
};

}  // namespace Gorsefield
