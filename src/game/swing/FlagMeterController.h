#pragma once

#include <deque>
#include <functional>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "game/core/GameManager.h"
#include "game/course/Flag.h"
#include "game/course/GameObjectPool.h"
#include "game/swing/FlagIconController.h"

namespace Gorsefield {

// The bar over the power meter that stands for the distances the club can reach: flag icons
// where flags stand within reach, a marker at the best drive, a ball marker at the power
// gathered so far, and two caps closing in on the range still possible as the stages play.
// Positions are in the bar's own space, fractions f of it at x = f * W - W / 2.
class FlagMeterController : public Engine::Component {
public:
    using GameStates = GameManager::GameStates;
    // The course's flags with min < Distance < max, in layout order.
    using VisibleFlagsSource = std::function<std::vector<Flag>(int min, int max)>;

    static constexpr float FlagIconOffset = 11.9f;
    static constexpr float LerpDuration = 0.5f;
    static constexpr float MaxPercentForVisible = 0.95f;

    // Scene content.
    void SetMeter(Engine::Image* meter) { _meter = meter; }
    void SetPool(GameObjectPool* pool) { _pool = pool; }
    void SetMinIcon(Engine::Image* icon) { _minIcon = icon; }
    void SetMaxIcon(Engine::Image* icon) { _maxIcon = icon; }
    void SetBestIcon(Engine::Animator* icon) { _bestIcon = icon; }
    void SetBallAnim(Engine::Animator* ball) { _ballAnim = ball; }
    // Where the flags come from: the course's flag layout (FlagManager::GetVisibleFlags).
    // Unset, the bar shows no flags.
    void SetVisibleFlags(VisibleFlagsSource source) { _visibleFlags = std::move(source); }

    // Joins the game's state changes, prepares the icon pool and measures the bar; called
    // once by the swing HUD when it starts.
    void Init();
    // Updates the bar after a meter event; `maxYards` is not used.
    void Setup(int currentYards, int minYards, int maxYards, int missedYards);

    void HandleStateChanged(GameStates current, GameStates previous);

    float MeterRange() const { return _meterRange; }
    float MinClubPower() const { return _minClubPower; }
    float MaxClubPower() const { return _maxClubPower; }
    bool FlagsSet() const { return _flagsSet; }
    bool UpdatingMeter() const { return _updatingMeter; }
    const std::deque<FlagIconController*>& ActiveFlags() const { return _activeFlags; }
    // Where a fraction of the bar is drawn, in the bar's space (icons sit FlagIconOffset higher).
    Engine::Vector2 PositionOf(float fraction) const;

protected:
    void Update() override;
    void OnDestroy() override;

private:
    void PlaceFlags(int minYards);
    void PlaceBestMarker();
    void PlaceBallMarker();
    void ClearFlags();
    void PlaceAtStart();
    float Fraction(float yards) const;

    Engine::WeakRef<Engine::Image> _meter;
    Engine::WeakRef<GameObjectPool> _pool;
    Engine::WeakRef<Engine::Image> _minIcon;
    Engine::WeakRef<Engine::Image> _maxIcon;
    Engine::WeakRef<Engine::Animator> _bestIcon;
    Engine::WeakRef<Engine::Animator> _ballAnim;
    Engine::WeakRef<GameManager> _gameManager;
    VisibleFlagsSource _visibleFlags;

    std::deque<FlagIconController*> _activeFlags;
    float _meterRange = 0.0f;
    float _meterCentre = 0.0f;
    float _minClubPower = 0.0f;
    float _maxClubPower = 0.0f;
    bool _flagsSet = false;
    bool _updatingMeter = false;
    float _lerpPositionValue = 0.0f;
    Engine::Vector2 _minIconTargetPos;
    Engine::Vector2 _maxIconTargetPos;
    Engine::Vector2 _ballTargetPos;
};

}  // namespace Gorsefield
