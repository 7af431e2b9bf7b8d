#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/course/Flag.h"
#include "game/data/FlagRewardData.h"

namespace Gorsefield {

// The flag piece on the ground: colours its cloth by the reward its distance earns, runs the
// rainbow cycle for rainbow flags, and hands the ball the reward when it drops into the hole.
class FlagSectionController : public Engine::Component {
public:
    static constexpr float kRainbowStepSeconds = 0.1f;

    // Scene content.
    void SetSprite(Engine::SpriteRenderer* sprite) { _sprite = sprite; }
    void SetWowTrigger(Engine::GameObject* trigger) { _wowTrigger = trigger; }
    // The cloth's pips: as many show as the colour's tier.
    void SetPips(const std::vector<Engine::GameObject*>& pips);
    int PipsShown() const;

    // Prepares the piece for `flag` when the ground lays it.
    void Init(const Flag& flag);
    // Rainbow flags only: stops a running cycle on the reward it shows, or starts it again.
    void ToggleRainbow();
    // The ball entered (holed) or left the trigger whose object id is `id`; other pieces'
    // triggers are ignored.
    void HandleFlagTriggered(bool holed, int id);

    // The reward this flag holds now; null when its distance lies in no band.
    const FlagRewardData* Data() const { return _hasData ? &_data : nullptr; }
    bool UsingRainbow() const { return _usingRainbow; }
    bool RainbowActive() const { return _rainbowActive; }
    float Distance() const { return _distance; }
    const std::vector<int>& ChildIds() const { return _childIds; }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Routine RainbowCycle();
    void StartRainbow();
    void ShowData(const FlagRewardData& data);

    Engine::WeakRef<Engine::SpriteRenderer> _sprite;
    Engine::WeakRef<Engine::GameObject> _wowTrigger;
    std::vector<Engine::WeakRef<Engine::GameObject>> _pips;
    float _distance = 0.0f;
    FlagRewardData _data;
    bool _hasData = false;
    int _counter = 0;
    bool _rainbowActive = false;
    bool _usingRainbow = false;
    Engine::RoutineId _cycle{};
    std::vector<int> _childIds;
};

}  // namespace Gorsefield
