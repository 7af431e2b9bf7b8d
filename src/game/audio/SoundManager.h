#pragma once

#include <string_view>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "game/audio/GameSound.h"

namespace Gorsefield {

// Everything the game sounds: one music track on the music source, effects on a pool of
// sources that grows whenever all are busy, and announcer lines, either mixed in like an
// effect or solo on the voice source. Sounds are asked for by name; each play picks one of
// the sound's clips at random at a slightly random pitch. The "MusicSettings",
// "SoundSettings" and "VoiceSettings" preferences switch the three kinds on and off.
class SoundManager : public Engine::Component {
public:
    static SoundManager* Instance();

    // Preference values; a missing effects or voice switch means off.
    static float MusicVolume();
    static float SFXVolume() { return 1.0f; }
    static bool SoundsOn();
    static bool VoiceOn();

    // Set with the scene.
    void SetMusicSource(Engine::AudioSource* source) { _musicSource = source; }
    Engine::AudioSource* MusicSource() const { return _musicSource.Get(); }
    void SetVoiceSource(Engine::AudioSource* source) { _voiceSource = source; }
    Engine::AudioSource* VoiceSource() const { return _voiceSource.Get(); }
    // Also has the effect and announcer clips of every sound marked for it decoded ahead, off
    // the game thread.
    void SetSoundsList(std::vector<GameSound> sounds);
    const std::vector<GameSound>& SoundsList() const { return _soundsList; }
    void SetPitchRange(float low, float high);
    float LowPitchRange() const { return _lowPitchRange; }
    float HighPitchRange() const { return _highPitchRange; }
    void SetFadeTime(float seconds) { _fadeTime = seconds; }
    void SetVoiceFadeTime(float seconds) { _voiceFadeTime = seconds; }

    void PlaySound(SoundName name);
    // Starts the clip after `delay` seconds of game time.
    void PlaySound(SoundName name, float delay);
    // Stops the first pooled effect source still playing one of the sound's clips.
    void StopSound(SoundName name);
    // Solo lines play on the voice source: with playSound a new line starts at full volume,
    // without it the line in progress fades out over the voice fade time.
    void PlayVoiceOver(SoundName name, bool playSolo, bool playSound);

    // The first idle pooled source, or a new one (volume 1) added to the pool.
    Engine::AudioSource& GetUnusedAudioSource();
    const std::vector<Engine::WeakRef<Engine::AudioSource>>& SFXAudioSources() const {
        return _sfxAudioSources;
    }
    const std::vector<Engine::WeakRef<Engine::AudioSource>>& LevelAudioSources() const {
        return _levelAudioSources;
    }

    // Starts the music for a scene name containing "Gameplay"; any other name plays nothing.
    void PlayMusicByScene(std::string_view sceneName);
    // Sets the music's volume at once, ending any fade.
    void SetMusicVolume(float volume);
    float CurrentMusicVolume() const;
    bool IsMusicPlaying() const;
    // Every pooled and level source; destroyed level sources leave the list.
    void SetSFXVolume(float volume);

    // Moves the music volume towards endValue over the fade time (a full 0 to 1 fade takes
    // the whole fade time; a fade down goes at the starting volume's pace). With
    // resetOnComplete the volume comes back to where it started after `delay`. A new fade
    // takes over from one still running.
    Engine::RoutineId StartFadeMusic(float endValue, bool fadeout, bool resetOnComplete,
                                     float delay);
    Engine::RoutineId FadeMusic(float endValue, bool fadeout, bool resetOnComplete) {
        return StartFadeMusic(endValue, fadeout, resetOnComplete, 0.0f);
    }

    // Stops and removes every pooled effect source.
    void Cleanup();
    // Back to the scene origin, gathers the scene's other sources and sets every volume.
    void SetupVariables();

    // Raised for every sound that starts (after the preferences allowed it).
    Engine::Event<SoundName> OnSoundPlayed;

protected:
    void Awake() override;
    void OnEnable() override { SetupVariables(); }
    void Start() override { SetMusicVolume(MusicVolume()); }

private:
    const GameSound* Find(SoundName name) const;
    void Play(SoundName name, float delay);
    void Assign(Engine::AudioSource& source, const GameSound& sound);
    bool InPool(const Engine::AudioSource* source) const;
    Engine::Routine FadeMusicRoutine(float endValue, bool fadeout, bool resetOnComplete,
                                     float delay);
    Engine::Routine FadeVoiceRoutine();

    Engine::WeakRef<Engine::AudioSource> _musicSource;
    Engine::WeakRef<Engine::AudioSource> _voiceSource;
    float _lowPitchRange = 0.95f;
    float _highPitchRange = 1.05f;
    std::vector<GameSound> _soundsList;
    std::vector<Engine::WeakRef<Engine::AudioSource>> _sfxAudioSources;
    std::vector<Engine::WeakRef<Engine::AudioSource>> _levelAudioSources;
    float _fadeTime = 4.0f;
    float _voiceFadeTime = 1.0f;
    // Its own stream from the run's seed, so switching sounds on or off never changes what the
    // rest of a seeded round draws.
    Engine::RandomSource _random;
    Engine::RoutineId _musicFade = 0;
    Engine::RoutineId _voiceFade = 0;
};

}  // namespace Gorsefield
