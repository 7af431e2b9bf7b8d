#include "game/harness/BallRecorder.h"

#include <cmath>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Gorsefield {

namespace {
// Yards carry one decimal already; written from the float as that decimal, so runs compare.
double OneDecimal(float v) {
    return std::nearbyint(static_cast<double>(v) * 10.0) / 10.0 + 0.0;
}
// World positions to a thousandth of a unit, far finer than anything placed by hand.
double Thousandths(float v) {
    return std::nearbyint(static_cast<double>(v) * 1000.0) / 1000.0 + 0.0;
}
}  // namespace

void BallRecorder::Start() {
    if (_report) _report->Section("ball") = nlohmann::ordered_json::array();
}

void BallRecorder::OnDestroy() {
    if (GolfBallController* ball = _ball.Get())
        ball->OnBallStopped.Detach(this, &BallRecorder::HandleBallStopped);
}

void BallRecorder::LateUpdate() {
    if (!_report) return;
    if (!_ball) {
        _ball = GetGameObject().GetRuntime().FindObjectOfType<GolfBallController>(true);
        if (GolfBallController* ball = _ball.Get())
            ball->OnBallStopped.Attach(this, &BallRecorder::HandleBallStopped);
    }
    const GolfBallController* ball = _ball.Get();
    const GameManager* game = GameManager::Instance();
    // The ball takes its tee position as the swing begins.
    if (!ball || !game || game->State() != GameManager::GameStates::Swing) return;
    const Engine::Vector2 tee = ball->StartPosition();
    if (_tee && *_tee == tee) return;
    _tee = tee;
    _report->Section("tee") = {{"x", Thousandths(tee.x)}, {"y", Thousandths(tee.y)}};
}

void BallRecorder::HandleBallStopped(BallStoppedState state) {
    const GolfBallController* ball = _ball.Get();
    if (!_report || !ball) return;
    _report->Section("ball").push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
         {"outcome", ToString(state)},
         {"distance", OneDecimal(ball->GetBallDistance())},
         {"yards", OneDecimal(ball->GetBallYardsExternal())}});
}

}  // namespace Gorsefield
