/*
 * Lays out the flag bar for a round and eases its caps and ball marker towards new targets. Init
 * measures the bar and must come first, since PositionOf scales by that width. The first Setup of
 * a round fixes the club's range and places the icons; every Setup then stores targets, and Update
 * moves the markers there over later frames. A change to Reset clears the icons so that the next
 * Setup lays them out again. Two scales share the bar: zero to reach for flags and ball, minimum
 * to maximum power for caps and best drive.
 */
#include "game/swing/FlagMeterController.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/ui/RectTransform.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/FlagRewardCodex.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

// In the default rounding mode a tie goes to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
float RoundHalfEven(float v) {
    return std::nearbyint(v);
}

Engine::RectTransform* RectOf(const Engine::Component* c) {
    return c ? c->GetComponent<Engine::RectTransform>() : nullptr;
}

Engine::Vector2 AnchoredOf(const Engine::Component* c) {
    const Engine::RectTransform* rect = RectOf(c);
    return rect ? rect->AnchoredPosition() : Engine::Vector2{};
}

void MoveTo(const Engine::Component* c, Engine::Vector2 p) {
    if (Engine::RectTransform* rect = RectOf(c)) rect->SetAnchoredPosition(p);
}

void SetPlaying(Engine::Animator* animator, bool playing) {
    if (!animator) return;
    animator->SetBool(TallowmereConstants::PLAY_TRIGGER, playing);
    animator->SetBool(TallowmereConstants::STOP_TRIGGER, !playing);
}

}  // namespace

void FlagMeterController::Init() {
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &FlagMeterController::HandleStateChanged);
    if (GameObjectPool* pool = _pool.Get()) pool->Init();
    if (const Engine::RectTransform* bar = RectOf(_meter.Get())) {
        const Engine::Rect r = bar->LocalRect();
        _meterRange = r.width;
        _meterCentre = r.y + r.height * 0.5f;
    }
    // The first round opens on the start-of-round layout, as every later one does.
    PlaceAtStart();
}

void FlagMeterController::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &FlagMeterController::HandleStateChanged);
}

Engine::Vector2 FlagMeterController::PositionOf(float fraction) const {
    // Half the width is taken off because x = 0 is the bar's middle: on a bar 400 wide, 0.25 lands
    // at -100.
    return {fraction * _meterRange - _meterRange * 0.5f, _meterCentre};
}

float FlagMeterController::Fraction(float yards) const {
    const float range = _maxClubPower - _minClubPower;
    // A club without reach has no scale; everything sits at the start.
    if (range <= 0.0f) return 0.0f;
    // Not clamped here: with a range of 100 to 300, 150 yards gives 0.25 and 50 yards gives -0.25.
    return (yards - _minClubPower) / range;
}

void FlagMeterController::Setup(int currentYards, int minYards, int /*maxYards*/, int missedYards) {
    // Placing comes before the fractions below because PlaceFlags sets the minimum and maximum
    // power they are worked out from.
    if (!_flagsSet) {
        _flagsSet = true;
        PlaceFlags(minYards);
        PlaceBestMarker();
        PlaceBallMarker();
    }
    // The caps stay on the bar: the last stop's update still adds that stage's worst case,
    // which would carry the minimum cap past the end.
    const float minFraction =
        std::clamp(Fraction(static_cast<float>(currentYards + minYards)), 0.0f, 1.0f);
    // Missed yards pull this cap back from the end: with a range of 100 to 300 and 50 missed, (250
    // - 100) / 200 gives 0.75.
    const float maxFraction =
        std::clamp(Fraction(_maxClubPower - static_cast<float>(missedYards)), 0.0f, 1.0f);
    // The ball is measured from zero instead, so 150 gathered yards of a 300 reach give 0.5.
    const float ballFraction =
        _maxClubPower > 0.0f ? std::min(1.0f, static_cast<float>(currentYards) / _maxClubPower)
                             : 0.0f;
    _minIconTargetPos = PositionOf(minFraction);
    _maxIconTargetPos = PositionOf(maxFraction);
    _ballTargetPos = PositionOf(ballFraction);
    // Restarting at zero gives each update its own full ease, even when the last one is still
    // running.
    _lerpPositionValue = 0.0f;
    _updatingMeter = true;
}

void FlagMeterController::PlaceFlags(int minYards) {
    const PlayerManager* player = PlayerManager::Instance();
    const float base = player ? static_cast<float>(player->GetGolferBasePower()) : 0.0f;
    const float power = player ? static_cast<float>(player->ActiveClub().Power) : 0.0f;
    const float stages = player ? static_cast<float>(player->ActiveClub().Stages) : 0.0f;
    const float toYards = TallowmereConstants::METERS_TO_YARDS_INTERNAL;
    // The first stage counts the full power and each later one a quarter more: power 100, 4 stages
    // and base 10 make 185 before the conversion to yards.
    _maxClubPower = RoundHalfEven((power * 0.25f * stages + base + power * 0.75f) * toYards);
    _minClubPower = RoundHalfEven((static_cast<float>(minYards) + base) * toYards);

    GameObjectPool* pool = _pool.Get();
    Engine::Image* meter = _meter.Get();
    if (!_visibleFlags || !pool || !meter || _maxClubPower <= 0.0f) return;
    // Flags are placed on the scale from 0 to the club's reach; the caps use min to max.
    for (const Flag& flag : _visibleFlags(0, static_cast<int>(_maxClubPower))) {
        const float f = flag.Distance / _maxClubPower;
        // Tested before an icon is taken, so a flag near the end uses none from the pool: 196 of
        // 200 yards is 0.98 and is dropped.
        if (f > MaxPercentForVisible) continue;
        Engine::GameObject* icon = pool->GetPooledObject();
        if (!icon) continue;
        icon->GetTransform().SetParent(&meter->GetTransform(), false);
        icon->GetTransform().SetLocalPosition({0, 0, 0});
        MoveTo(icon->GetComponent<Engine::RectTransform>(),
               PositionOf(f) + Engine::Vector2{0.0f, FlagIconOffset});
        FlagIconController* controller = icon->GetComponent<FlagIconController>();
        if (!controller) {
            Engine::Log::Warning("FLAG METER - the flag icon template has no FlagIconController");
            pool->ReturnPooledObject(icon);
            continue;
        }
        controller->Show(FlagRewardCodex::Instance().GetFlagForDistance(flag.Distance), flag);
        _activeFlags.push_back(controller);
    }
}

void FlagMeterController::PlaceBestMarker() {
    Engine::Animator* best = _bestIcon.Get();
    if (!best) return;
    const PlayerManager* player = PlayerManager::Instance();
    const PlayerData* profile = player ? player->ActivePlayer() : nullptr;
    const float longest = profile ? profile->LongestDrive : 0.0f;
    const float baseReach = player ? static_cast<float>(player->GetGolferBasePower()) *
                                         TallowmereConstants::METERS_TO_YARDS_INTERNAL
                                   : 0.0f;
    // The best drive gets a marker only strictly between the base reach and the club's maximum;
    // the fraction test below also drops one at or left of the start.
    if (_maxClubPower > longest && baseReach < longest) {
        const float b = Fraction(longest);
        if (b > 0.0f) {
            MoveTo(best, PositionOf(b));
            best->GetGameObject().SetActive(true);
            SetPlaying(best, true);
            return;
        }
    }
    best->GetGameObject().SetActive(false);
}

void FlagMeterController::PlaceBallMarker() {
    Engine::Animator* ball = _ballAnim.Get();
    if (!ball) return;
    // Starting from the left end matters because Update only runs the ease while the ball's target
    // lies to its right.
    MoveTo(ball, PositionOf(0.0f));
    ball->GetGameObject().SetActive(true);
    SetPlaying(ball, true);
}

void FlagMeterController::Update() {
    if (!_updatingMeter) return;
    const Engine::Vector2 ballNow = AnchoredOf(_ballAnim.Get());
    if (!(_ballTargetPos.x > ballNow.x)) {
        _updatingMeter = false;
        return;
    }
    _lerpPositionValue += Engine::Time::DeltaTime() / LerpDuration;
    const float t = std::clamp(_lerpPositionValue, 0.0f, 1.0f);
    // Half-way through the time k is 0.125, so the movement starts slowly. It is applied to the
    // distance still left, not to the original one.
    const float k = t * t * t;
    const auto step = [k](const Engine::Component* c, Engine::Vector2 target) {
        if (!c) return;
        const Engine::Vector2 from = AnchoredOf(c);
        // At full time the target is set exactly, which lets the next Update see that the ball has
        // arrived and stop.
        MoveTo(c, k >= 1.0f ? target : from + (target - from) * k);
    };
    step(_minIcon.Get(), _minIconTargetPos);
    step(_maxIcon.Get(), _maxIconTargetPos);
    step(_ballAnim.Get(), _ballTargetPos);
}

void FlagMeterController::ClearFlags() {
    GameObjectPool* pool = _pool.Get();
    for (FlagIconController* icon : _activeFlags)
        if (pool && icon) pool->ReturnPooledObject(&icon->GetGameObject());
    _activeFlags.clear();
}

void FlagMeterController::PlaceAtStart() {
    // A movement still under way would otherwise carry the caps back to the old round.
    _updatingMeter = false;
    MoveTo(_minIcon.Get(), PositionOf(0.0f));
    MoveTo(_maxIcon.Get(), PositionOf(1.0f));
    MoveTo(_ballAnim.Get(), PositionOf(0.0f));
}

void FlagMeterController::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    if (current != GameStates::Reset) return;
    ClearFlags();
    PlaceAtStart();
    SetPlaying(_bestIcon.Get(), false);
    SetPlaying(_ballAnim.Get(), false);
    _flagsSet = false;
}

}  // namespace Gorsefield
