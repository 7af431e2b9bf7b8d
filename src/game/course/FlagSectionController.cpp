/*
 * Gives a flag piece its reward and keeps what is drawn equal to what Data() returns, since
 * ShowData sets both. Init clears the state left from an earlier flag, then either looks the
 * reward up by distance or starts the rainbow cycle. When the ball enters, the cycle is frozen and
 * the reward shown is sent to the flag manager; when it leaves, the reward is withdrawn and the
 * cycle resumes.
 */
#include "game/course/FlagSectionController.h"

#include "engine/core/GameObject.h"
#include "game/course/FlagManager.h"
#include "game/course/FlagTier.h"
#include "game/data/FlagRewardCodex.h"

namespace Gorsefield {

void FlagSectionController::Awake() {
    // The ball reports the trigger's own object id: the piece or one of its direct children.
    _childIds.clear();
    _childIds.push_back(GetGameObject().GetInstanceID());
    for (const Engine::Transform* child : GetTransform().Children())
        _childIds.push_back(child->GetGameObject().GetInstanceID());
}

// Points each reference at the clone's own objects; otherwise a clone would recolour and toggle
// those of its source.
void FlagSectionController::OnCloned(const Engine::CloneMap& map) {
    _sprite = map.Map(_sprite.Get());
    _wowTrigger = map.Map(_wowTrigger.Get());
    for (auto& pip : _pips)
        pip = map.Map(pip.Get());
}

void FlagSectionController::SetPips(const std::vector<Engine::GameObject*>& pips) {
    _pips.assign(pips.begin(), pips.end());
}

int FlagSectionController::PipsShown() const {
    int shown = 0;
    for (const auto& pip : _pips)
        shown += pip && pip->ActiveSelf() ? 1 : 0;
    return shown;
}

void FlagSectionController::Init(const Flag& flag) {
    _distance = flag.Distance;
    _hasData = false;
    _counter = 0;
    _rainbowActive = false;
    _usingRainbow = false;
    StopRoutine(_cycle);
    _cycle = {};
    if (Engine::GameObject* wow = _wowTrigger.Get()) wow->SetActive(false);
    // A piece back from the pool shows no pips of the flag it carried before.
    for (const auto& pip : _pips)
        if (Engine::GameObject* p = pip.Get()) p->SetActive(false);
    if (flag.Rainbow) {
        _usingRainbow = true;
        StartRainbow();
        return;
    }
    const FlagRewardData* data = FlagRewardCodex::Instance().GetFlagForDistance(flag.Distance);
    _hasData = data != nullptr;
    // A distance in no band holds nothing and keeps the cloth's colour.
    if (data) ShowData(*data);
}

void FlagSectionController::ShowData(const FlagRewardData& data) {
    _data = data;
    _hasData = true;
    if (Engine::SpriteRenderer* sprite = _sprite.Get()) sprite->SetColor(data.FlagColour);
    const int tier = FlagColourTier(FlagRewardCodex::Instance().FlagRewards, data.FlagColour);
    // Tier 3 lights pips 0, 1 and 2; tier 0 lights none.
    for (std::size_t i = 0; i < _pips.size(); ++i)
        if (Engine::GameObject* pip = _pips[i].Get()) pip->SetActive(static_cast<int>(i) < tier);
}

void FlagSectionController::StartRainbow() {
    _rainbowActive = true;
    StopRoutine(_cycle);
    // A piece still resting in its pool cannot run routines; it starts cycling once laid.
    _cycle = IsActiveAndEnabled() ? StartRoutine(RainbowCycle()) : Engine::RoutineId{};
}

Engine::Routine FlagSectionController::RainbowCycle() {
    while (_rainbowActive) {
        const auto& rewards = FlagRewardCodex::Instance().FlagRewards;
        // An empty list would make the modulo below divide by zero.
        if (rewards.empty()) co_return;
        if (_counter >= static_cast<int>(rewards.size())) _counter = 0;
        ShowData(rewards[static_cast<std::size_t>(_counter)]);
        co_await Engine::Seconds{kRainbowStepSeconds};
        // Leaving before the step keeps _counter on the reward shown, so a restarted cycle picks
        // up from there.
        if (!_rainbowActive) co_return;
        _counter = (_counter + 1) % static_cast<int>(rewards.size());
    }
}

void FlagSectionController::ToggleRainbow() {
    if (!_usingRainbow) return;
    if (_rainbowActive) {
        _rainbowActive = false;
        StopRoutine(_cycle);
        _cycle = {};
    } else {
        StartRainbow();
    }
}

void FlagSectionController::HandleFlagTriggered(bool holed, int id) {
    bool mine = false;
    for (int own : _childIds)
        mine = mine || own == id;
    if (!mine) return;
    // Comes before the send, so that the ball gets the reward the cycle stopped on. It is a
    // toggle, so enter and leave must alternate for the cycle to stand still only while the ball
    // is in the hole.
    ToggleRainbow();
    FlagManager* manager = FlagManager::Instance();
    if (holed) {
        if (manager) manager->SendFlagDataSetEvent(Data(), _usingRainbow);
    } else {
        if (manager) manager->SendFlagDataSetEvent(nullptr, false);
        // Stays on until Init hides it for the next flag.
        if (Engine::GameObject* wow = _wowTrigger.Get()) wow->SetActive(true);
    }
}

}  // namespace Gorsefield
