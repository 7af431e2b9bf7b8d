#pragma once

#include "engine/animation/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/course/Flag.h"
#include "game/data/FlagRewardData.h"

namespace Gorsefield {

// One flag on the flag meter, coloured by the reward its distance earns; a rainbow flag cycles
// through every reward colour while it is on the bar. Lives on a pooled icon object.
class FlagIconController : public Engine::Component {
public:
    // Scene content.
    void SetImage(Engine::Image* image) { _image = image; }
    // The colour tier's number on the flag, so the tiers read without their colours.
    void SetTierLabel(Engine::TextLabel* label) { _tierLabel = label; }
    Engine::Image* GetImage() const { return _image.Get(); }

    // Shows the icon for flag `f`; `data` is the reward band of its distance (null outside
    // every band, which leaves the colour as it is).
    void Show(const FlagRewardData* data, const Flag& f);

    int Counter() const { return _counter; }

protected:
    void Awake() override;
    void OnCloned(const Engine::CloneMap& map) override;

private:
    Engine::Routine RainbowCycle();

    void ShowColour(const Engine::Color& colour);

    Engine::WeakRef<Engine::Image> _image;
    Engine::WeakRef<Engine::TextLabel> _tierLabel;
    Engine::WeakRef<Engine::Animator> _animator;
    // Where the rainbow cycle is in the reward list; kept when the icon is reused.
    int _counter = 0;
};

}  // namespace Gorsefield
