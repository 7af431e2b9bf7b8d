#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"

namespace Gorsefield {

// The settings screen's replay-recording switch: stores its value under
// "EveryplayEnabledAndroid" and tells the replay manager, which shows or hides the replay
// buttons. Shown only where replays can be recorded; off, its picture is dimmed.
class ReplayRecordingSwitch : public Engine::Component {
public:
    void SetParts(Engine::Button* button, Engine::Graphic* picture);
    void Toggle();
    bool IsOn() const;

protected:
    void Start() override;
    void OnEnable() override;
    void OnDestroy() override;

private:
    void Refresh();

    Engine::WeakRef<Engine::Button> _button;
    Engine::WeakRef<Engine::Graphic> _picture;
    bool _bound = false;
};

}  // namespace Gorsefield
