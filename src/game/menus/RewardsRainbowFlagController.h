#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"

namespace Gorsefield {

// An image that cycles through the colours of the flag rewards, one every tenth of a second,
// while it is enabled; it picks up where it left off. A label beside it shows each colour's
// tier number, as the flag meter's icons do, so the colours read without telling them apart.
class RewardsRainbowFlagController : public Engine::Component {
public:
    // Scene content.
    void SetImage(Engine::Image* image) { _sprite = image; }
    void SetTierLabel(Engine::TextLabel* label) { _tierLabel = label; }
    void SetRainbowActive(bool active) { _rainbowActive = active; }

    int Counter() const { return _counter; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Routine Cycle();
    bool Tint();
    void Advance();

    Engine::WeakRef<Engine::Image> _sprite;
    Engine::WeakRef<Engine::TextLabel> _tierLabel;
    int _counter = 0;
    bool _rainbowActive = true;
    Engine::RoutineId _routine = 0;
};

}  // namespace Gorsefield
