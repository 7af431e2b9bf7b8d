/*
 * Builds a root object with a music and a voice source as its children, then a manager on the root
 * that is handed both sources and, last, the sound list.
 */
#include "game/scenes/SoundContent.h"

#include "engine/audio/AudioSource.h"
#include "engine/platform/Paths.h"
#include "game/audio/SoundList.h"
#include "game/audio/SoundListAhead.h"
#include "game/audio/SoundManager.h"

namespace Gorsefield {

void BuildSound(Engine::Runtime& runtime) {
    Engine::GameObject& root = runtime.CreateObject("SoundManager");
    auto& music = runtime.CreateObject("MusicSource", &root.GetTransform())
                      .AddComponent<Engine::AudioSource>();
    auto& voice = runtime.CreateObject("VoiceSource", &root.GetTransform())
                      .AddComponent<Engine::AudioSource>();
    auto& manager = root.AddComponent<SoundManager>();
    manager.SetMusicSource(&music);
    manager.SetVoiceSource(&voice);
    const auto file = SoundListFile();
    const auto content = Engine::Paths::ContentPath();
    // The clips the start-up loaded meanwhile, when it did.
    LoadedClips ahead;
    if (auto* loading = runtime.FindSubsystem<SoundListAhead>())
        ahead = loading->Take(file, content);
    // Without a SoundListAhead subsystem `ahead` is still empty here and is passed all the same,
    // so both cases load through one call.
    manager.SetSoundsList(LoadSoundList(file, content, &ahead));
}

}  // namespace Gorsefield
