#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/harness/Report.h"
#include "game/audio/SoundManager.h"

namespace Gorsefield {

// Writes every sound that starts into the harness report ("sounds": time and name). Lives on
// its own persistent object and finds the sound manager whenever a gameplay scene brings a
// new one.
class SoundRecorder : public Engine::Component {
public:
    void SetReport(Engine::Harness::Report* report) { _report = report; }

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleSoundPlayed(SoundName name);

    Engine::Harness::Report* _report = nullptr;
    Engine::WeakRef<SoundManager> _sounds;
};

}  // namespace Gorsefield
