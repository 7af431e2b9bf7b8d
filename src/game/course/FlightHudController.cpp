/*
 * Opens the flight panel while the game is in the Ball state and keeps its two labels in step with
 * the ball. The state event works out the slam allowance and clears the remembered texts before
 * the first refresh; from then on Update polls the ball while the panel is shown. Start attaches
 * to the game manager, and OnDestroy detaches through the same stored reference.
 */
#include "game/course/FlightHudController.h"

#include <algorithm>
#include <array>
#include <charconv>

#include "game/core/TallowmereConstants.h"
#include "game/course/GolfBallController.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

std::string FlightHudController::FormatYards(float yards) {
    // Fixed notation with a point, whatever the process locale.
    std::array<char, 32> text{};
    const auto end =
        std::to_chars(text.data(), text.data() + text.size(), yards, std::chars_format::fixed, 1);
    return std::string(text.data(), end.ptr);
}

void FlightHudController::SetBall(GolfBallController* ball) {
    _ball = ball;
}

GolfBallController* FlightHudController::Ball() {
    if (!_ball) _ball = GolfBallController::Instance();
    return _ball.Get();
}

void FlightHudController::Awake() {
    SetShown(false);
}

void FlightHudController::Start() {
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &FlightHudController::HandleStateChanged);
}

void FlightHudController::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &FlightHudController::HandleStateChanged);
}

void FlightHudController::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    const bool flying = current == GameStates::Ball;
    if (flying) {
        // Upgrades are bought in the menus, never during a round: the ball's count is this one.
        _slamsAllowed = SlamsAllowed();
        // SlamsAllowed(0) is 1, the count without the upgrade: level 0 gives 1 > 1 and hides the
        // badge, level 1 gives 2 > 1 and shows it.
        _slamsShown = _slamsAllowed > GolfBallController::SlamsAllowed(0);
        if (Engine::GameObject* badge = _slamBadge.Get()) badge->SetActive(_slamsShown);
        _shownDistance.clear();
        // Refresh never computes a negative count, so -1 forces the label to be written even when
        // the number equals the last flight's.
        _shownSlams = -1;
        Refresh();
    }
    SetShown(flying);
}

int FlightHudController::SlamsAllowed() const {
    int level = 0;
    if (PlayerLoader::Player())
        if (const Upgrade* slam = PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::numSlams))
            level = slam->Level;
    return GolfBallController::SlamsAllowed(level);
}

void FlightHudController::Update() {
    if (_shown) Refresh();
}

void FlightHudController::Refresh() {
    GolfBallController* ball = Ball();
    if (!ball) return;
    // Texts are set only when they change: setting a parameter lays the label out again.
    if (Engine::LocalizationParams* distance = _distance.Get()) {
        std::string text = FormatYards(ball->GetBallYardsExternal());
        if (text != _shownDistance) {
            // Copied before the move below, which leaves text unspecified.
            _shownDistance = text;
            distance->SetParameterValue(DISTANCE_PARAM, std::move(text));
        }
    }
    if (Engine::LocalizationParams* slams = _slams.Get(); slams && _slamsShown) {
        // With 3 allowed and 1 used this gives 2; the floor keeps the label from going below 0.
        const int left = std::max(0, _slamsAllowed - ball->SlamsUsed());
        if (left != _shownSlams) {
            _shownSlams = left;
            slams->SetParameterValue(SLAMS_PARAM, std::to_string(left));
        }
    }
}

void FlightHudController::SetShown(bool shown) {
    _shown = shown;
    Engine::Animator* animator = _menuAnimator.Get();
    // An inactive menu keeps its old bools, yet _shown has already changed, so Update still
    // follows the state.
    if (!animator || !animator->GetGameObject().ActiveInHierarchy()) return;
    animator->SetBool(TallowmereConstants::PLAY_TRIGGER, shown);
    animator->SetBool(TallowmereConstants::STOP_TRIGGER, !shown);
}

}  // namespace Gorsefield
