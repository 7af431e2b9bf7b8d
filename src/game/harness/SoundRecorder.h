#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/harness/Report.h"
#include "game/audio/SoundManager.h"
#include "game/harness/ReportRecorder.h"

namespace Gorsefield {

// Writes every sound that starts into the harness report ("sounds": time and name). Lives on
// its own persistent object and finds the sound manager whenever a gameplay scene brings a
// new one.
class SoundRecorder : public ReportRecorder {
protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleSoundPlayed(SoundName name);

    Engine::WeakRef<SoundManager> _sounds;
};

}  // namespace Gorsefield
