/*
 * Adds a row with time and name to the report for each sound the manager announces. The section is
 * reset to an empty array at the start, and LateUpdate looks for a manager while the weak
 * reference is empty.
 */
#include "game/harness/SoundRecorder.h"

#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"

namespace Gorsefield {

void SoundRecorder::Start() {
    if (_report) _report->Section("sounds") = nlohmann::ordered_json::array();
}

void SoundRecorder::OnDestroy() {
    if (SoundManager* sounds = _sounds.Get())
        sounds->OnSoundPlayed.Detach(this, &SoundRecorder::HandleSoundPlayed);
}

void SoundRecorder::LateUpdate() {
    if (!_report || _sounds) return;
    _sounds = GetGameObject().GetRuntime().FindObjectOfType<SoundManager>(true);
    if (SoundManager* sounds = _sounds.Get())
        sounds->OnSoundPlayed.Attach(this, &SoundRecorder::HandleSoundPlayed);
}

// The report is used without a test because the handler is attached only after LateUpdate has seen
// one.
void SoundRecorder::HandleSoundPlayed(SoundName name) {
    _report->Section("sounds").push_back(
        {{"time", Engine::Harness::Report::Seconds(Engine::Time::NowPrecise())},
         {"name", std::string(ToString(name))}});
}

}  // namespace Gorsefield
