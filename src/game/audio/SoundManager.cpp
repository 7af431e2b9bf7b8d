/*
 * Plays sounds by name. PlaySound leads to Play, which finds the entry, checks the preferences and
 * picks the music source or a pooled one, then Assign chooses pitch and clip. PlayVoiceOver uses
 * the voice source for solo lines and otherwise takes the same path as an effect. Fades are
 * routines that move a source's volume once a frame; their ids are kept so that a new fade or line
 * can end the one still running. Sources are held by weak references, since they can be destroyed
 * while the manager lives on.
 */
#include "game/audio/SoundManager.h"

#include <algorithm>
#include <string>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

SoundManager* SoundManager::Instance() {
    return Engine::Instance<SoundManager>();
}

float SoundManager::MusicVolume() {
    return Engine::PlayerPrefs::GetFloat(TallowmereConstants::MUSIC_SETTINGS_VALUE, 1.0f);
}

bool SoundManager::SoundsOn() {
    // The switch is stored as a float, and any value other than 0 counts as on.
    return Engine::PlayerPrefs::GetFloat(TallowmereConstants::SFX_SETTINGS_VALUE, 0.0f) != 0.0f;
}

bool SoundManager::VoiceOn() {
    return Engine::PlayerPrefs::GetFloat(TallowmereConstants::VOICE_OVER_SETTINGS_VALUE, 0.0f) !=
           0.0f;
}

void SoundManager::Awake() {
    // The xor makes this seed differ from the run's own, so the draws here do not repeat those of
    // a source seeded with the plain value.
    _random.Seed(GetGameObject().GetRuntime().Config().seed ^ 0x50554e44u);
}

void SoundManager::SetSoundsList(std::vector<GameSound> sounds) {
    _soundsList = std::move(sounds);
    // In the list's order, the menu's sounds first; the music streams and needs none.
    auto& audio = GetGameObject().GetRuntime().GetSubsystem<Engine::AudioSystem>();
    for (const GameSound& sound : _soundsList) {
        if (sound.type == SoundType::Music || !sound.preload) continue;
        for (const auto& clip : sound.clips)
            audio.Preload(clip);
    }
    // The menu's music plays first: it reads ahead now, so its first play need not wait.
    if (const GameSound* music = Find(SoundName::MUSIC_MAIN_MENU)) {
        for (const auto& clip : music->clips)
            audio.Prestream(clip);
    }
}

void SoundManager::SetPitchRange(float low, float high) {
    // The bounds may come in either order: SetPitchRange(1.1, 0.9) still gives 0.9 to 1.1.
    _lowPitchRange = std::min(low, high);
    _highPitchRange = std::max(low, high);
}

// The first entry with the name wins, so a later duplicate is never found. The pointer leads into
// _soundsList and must not be kept across SetSoundsList.
const GameSound* SoundManager::Find(SoundName name) const {
    for (const GameSound& sound : _soundsList)
        if (sound.name == name) return &sound;
    return nullptr;
}

// The sound must have at least one clip, which both callers check. Pitch is drawn before the clip,
// even when there is only one clip; changing the order or number of draws changes what a seeded
// run plays.
void SoundManager::Assign(Engine::AudioSource& source, const GameSound& sound) {
    source.SetPitch(_random.Range(_lowPitchRange, _highPitchRange));
    source.SetLoop(sound.loop);
    const int pick = _random.Range(0, static_cast<int>(sound.clips.size()));
    source.SetClip(sound.clips[static_cast<std::size_t>(pick)]);
}

void SoundManager::PlaySound(SoundName name) {
    Play(name, 0.0f);
}

void SoundManager::PlaySound(SoundName name, float delay) {
    Play(name, delay);
}

void SoundManager::Play(SoundName name, float delay) {
    const GameSound* sound = Find(name);
    if (!sound || sound->clips.empty()) return;
    // Only effects and voice lines are switched off here. The music's preference is a volume,
    // applied by SetMusicVolume, so the track starts even at 0.
    if (sound->type == SoundType::SFX && !SoundsOn()) return;
    if (sound->type == SoundType::VO && !VoiceOn()) return;

    Engine::AudioSource* source = nullptr;
    if (sound->type == SoundType::Music) {
        source = _musicSource.Get();
        if (!source) return;
        source->Stop();
    } else {
        source = &GetUnusedAudioSource();
    }
    Assign(*source, *sound);
    if (delay > 0.0f) {
        source->PlayDelayed(delay);
    } else {
        source->Play();
    }
    // A delayed sound is reported now too, without waiting for its delay.
    OnSoundPlayed.Invoke(name);
}

void SoundManager::StopSound(SoundName name) {
    const GameSound* sound = Find(name);
    if (!sound) return;
    // Only the pool is searched, so the music and solo voice lines go on playing. Sources carry no
    // sound name, so the match below is by clip.
    for (const auto& ref : _sfxAudioSources) {
        Engine::AudioSource* source = ref.Get();
        // An idle source keeps its last clip; stopping it would leave a playing copy running.
        if (!source || !source->IsPlaying()) continue;
        if (std::find(sound->clips.begin(), sound->clips.end(), source->Clip()) !=
            sound->clips.end()) {
            source->Stop();
            return;
        }
    }
}

void SoundManager::PlayVoiceOver(SoundName name, bool playSolo, bool playSound) {
    if (!VoiceOn()) return;
    Engine::AudioSource* voice = _voiceSource.Get();
    // Without playSolo or a voice source the line plays like an effect, whatever playSound says,
    // and passes Play's own checks: an entry of type SFX also needs SoundsOn.
    if (!playSolo || !voice) {
        PlaySound(name);
        return;
    }
    if (!playSound) {
        if (voice->IsPlaying()) {
            StopRoutine(_voiceFade);
            _voiceFade = StartRoutine(FadeVoiceRoutine());
        }
        return;
    }
    const GameSound* sound = Find(name);
    if (!sound || sound->clips.empty()) return;
    // A fade of the previous line must not carry on into this one.
    StopRoutine(_voiceFade);
    _voiceFade = 0;
    voice->Stop();
    // An earlier fade leaves the volume lowered, so each solo line sets it back.
    voice->SetVolume(1.0f);
    Assign(*voice, *sound);
    voice->Play();
    OnSoundPlayed.Invoke(name);
}

Engine::Routine SoundManager::FadeVoiceRoutine() {
    Engine::WeakRef<Engine::AudioSource> ref = _voiceSource;
    const float start = ref ? ref->Volume() : 0.0f;
    // The source is looked up again each frame, as it may be destroyed while the routine is
    // suspended.
    while (Engine::AudioSource* voice = ref.Get()) {
        if (voice->Volume() <= 0.0f) break;
        // The step is a share of the starting volume, so a fade takes the same time from any
        // level: from 0.8 with a fade time of 1 second, a 0.25 second frame takes off 0.2. A zero
        // fade time takes off everything in one step.
        const float step =
            _voiceFadeTime > 0.0f ? start * Engine::Time::DeltaTime() / _voiceFadeTime : start;
        voice->SetVolume(std::max(voice->Volume() - step, 0.0f));
        co_await Engine::NextFrame{};
    }
}

// The returned source is not reserved: until the caller plays it, another call can return the same
// one.
Engine::AudioSource& SoundManager::GetUnusedAudioSource() {
    for (const auto& ref : _sfxAudioSources) {
        Engine::AudioSource* source = ref.Get();
        if (source && !source->IsPlaying()) return *source;
    }
    std::erase_if(_sfxAudioSources, [](const auto& ref) { return !ref; });
    auto& added = GetGameObject().AddComponent<Engine::AudioSource>();
    added.SetVolume(1.0f);
    _sfxAudioSources.emplace_back(&added);
    return added;
}

bool SoundManager::InPool(const Engine::AudioSource* source) const {
    return std::any_of(_sfxAudioSources.begin(), _sfxAudioSources.end(),
                       [source](const auto& ref) { return ref.Get() == source; });
}

void SoundManager::PlayMusicByScene(std::string_view sceneName) {
    if (sceneName.find(TallowmereConstants::SCENE_GAME) != std::string_view::npos)
        PlaySound(SoundName::MUSIC_MAIN_MENU);
}

void SoundManager::SetMusicVolume(float volume) {
    // A fade still running would carry the volume on past the one asked for: the music
    // switched off while the menu fades it in would come back.
    StopRoutine(_musicFade);
    _musicFade = 0;
    if (Engine::AudioSource* music = _musicSource.Get()) music->SetVolume(volume);
}

float SoundManager::CurrentMusicVolume() const {
    const Engine::AudioSource* music = _musicSource.Get();
    return music ? music->Volume() : 0.0f;
}

bool SoundManager::IsMusicPlaying() const {
    const Engine::AudioSource* music = _musicSource.Get();
    return music && music->IsPlaying();
}

void SoundManager::SetSFXVolume(float volume) {
    for (const auto& ref : _sfxAudioSources)
        if (Engine::AudioSource* source = ref.Get()) source->SetVolume(volume);
    // Dead references must go first, because the loop below uses each one unchecked.
    std::erase_if(_levelAudioSources, [](const auto& ref) { return !ref; });
    for (const auto& ref : _levelAudioSources)
        ref->SetVolume(volume);
}

Engine::RoutineId SoundManager::StartFadeMusic(float endValue, bool fadeout, bool resetOnComplete,
                                               float delay) {
    // Two fades moving the one volume against each other would stall it between their ends.
    StopRoutine(_musicFade);
    _musicFade = StartRoutine(FadeMusicRoutine(endValue, fadeout, resetOnComplete, delay));
    return _musicFade;
}

Engine::Routine SoundManager::FadeMusicRoutine(float endValue, bool fadeout, bool resetOnComplete,
                                               float delay) {
    Engine::WeakRef<Engine::AudioSource> ref = _musicSource;
    // A source's volume stays within 0..1, so a target outside would never be reached.
    endValue = std::clamp(endValue, 0.0f, 1.0f);
    if (!ref) co_return;
    const float start = ref->Volume();
    // A zero fade time jumps straight to the end.
    auto rate = [this](float amount) {
        // With a fade time of 4 seconds, a fade down from 0.5 moves 0.125 a second and reaches 0
        // in 4 seconds, while a fade up from 0.5 moves 0.25 a second and reaches 1 in 2.
        return _fadeTime > 0.0f ? amount * Engine::Time::DeltaTime() / _fadeTime : amount;
    };
    // The flag has to agree with the target: a fade-out from 0.5 towards 0.8 finds nothing to
    // lower and its loop ends at once.
    if (fadeout) {
        while (ref && ref->Volume() > endValue) {
            ref->SetVolume(std::max(ref->Volume() - rate(start), endValue));
            co_await Engine::NextFrame{};
        }
    } else {
        while (ref && ref->Volume() < endValue) {
            ref->SetVolume(std::min(ref->Volume() + rate(1.0f), endValue));
            co_await Engine::NextFrame{};
        }
    }
    if (resetOnComplete) {
        if (delay > 0.0f) co_await Engine::Seconds{delay};
        // The way back goes at the starting volume's pace, so climbing from 0 to 0.8 takes the
        // whole fade time again.
        while (ref && ref->Volume() < start && start > 0.0f) {
            ref->SetVolume(std::min(ref->Volume() + rate(start), start));
            co_await Engine::NextFrame{};
        }
    }
    co_await Engine::NextFrame{};
}

void SoundManager::Cleanup() {
    for (const auto& ref : _sfxAudioSources) {
        if (Engine::AudioSource* source = ref.Get()) {
            source->Stop();
            GetGameObject().GetRuntime().Destroy(*source);
        }
    }
    _sfxAudioSources.clear();
}

void SoundManager::SetupVariables() {
    GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
    _levelAudioSources.clear();
    const Engine::AudioSource* music = _musicSource.Get();
    for (Engine::AudioSource* source :
         GetGameObject().GetRuntime().FindObjectsOfType<Engine::AudioSource>()) {
        // Once Cleanup has emptied the pool, InPool no longer knows its old sources, so
        // IsDestroyed is what keeps them out. A voice source found here is not left out, so
        // SetSFXVolume reaches it too.
        if (source->IsDestroyed() || source == music || InPool(source)) continue;
        _levelAudioSources.emplace_back(source);
    }
    // The volume is set after the gathering so that it reaches the level sources just found.
    SetSFXVolume(SFXVolume());
    SetMusicVolume(MusicVolume());
}

}  // namespace Gorsefield
