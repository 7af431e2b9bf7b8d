#pragma once

#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// An on/off switch: a click flips it and raises OnValueChanged; its check graphic shows only
// while it is on.
class Toggle : public Selectable {
public:
    Event<bool> OnValueChanged;

    bool IsOn() const { return isOn_; }
    void SetIsOn(bool on);
    void SetIsOnWithoutNotify(bool on);
    void SetCheckGraphic(Graphic* g);
    bool Click();
    void OnSubmit() override { Click(); }

protected:
    void Start() override { ShowCheck(); }
    void OnCloned(const CloneMap& map) override;

private:
    void ShowCheck();
    bool isOn_ = false;
    WeakRef<Graphic> check_;
};

}  // namespace Engine
