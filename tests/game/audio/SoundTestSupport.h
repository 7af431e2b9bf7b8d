/*
 * Gives sound tests a working sound manager whose clips have known lengths, so a test can work out
 * in which frame a clip ends. SetUp writes the preferences, builds the objects, hands over the
 * sources and the sound list and runs one frame; after that a test drives the manager through
 * `sounds` and moves time with RunFor. The query helpers go from a sound's name to its entry in
 * the manager's list and compare the clips found there with the clip a source holds.
 */
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/audio/SoundManager.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/DataTestSupport.h"

namespace Gorsefield::Testing {

// One frame is 1/50 s, so a clip of 0.5 s spans 25 frames and the 2 s music 100.
constexpr int kFrameRate = 50;

// A quiet tone of `seconds`; what matters here is how long it plays.
inline std::shared_ptr<const Engine::AudioClip> Tone(const std::string& name, float seconds) {
    // The sign flips after every 25 samples, so a full wave takes 50 and the tone is 22050 / 50 =
    // 441 Hz. A tone of 0.5 s gets 11025 samples; the cast cuts off any fraction of a sample.
    constexpr int rate = 22050;
    std::vector<std::int16_t> samples(static_cast<std::size_t>(seconds * rate));
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>((i / 25) % 2 ? 800 : -800);
    return Engine::AudioClip::FromSamples(name, rate, 1, std::move(samples));
}

// A sound manager on the loopback device with a small sound list of known lengths: music
// (2 s, looping), an effect (0.5 s), an effect of three clips, an announcer line (0.5 s), a
// charge line (1.5 s) and the button click.
struct SoundTest : DataTest {
    SoundManager* sounds = nullptr;
    Engine::AudioSource* music = nullptr;
    Engine::AudioSource* voice = nullptr;

    void SetUp() override {
        // Must come first, since the lines below already use `runtime`.
        DataTest::SetUp();
        runtime->GetApplication().targetFrameRate = kFrameRate;
        // Written before the manager is created, so it starts with all three settings present.
        SetPrefs(1.0f, 1.0f, 1.0f);
        Engine::GameObject& root = runtime->CreateObject("SoundManager");
        music = &runtime->CreateObject("MusicSource", &root.GetTransform())
                     .AddComponent<Engine::AudioSource>();
        voice = &runtime->CreateObject("VoiceSource", &root.GetTransform())
                     .AddComponent<Engine::AudioSource>();
        sounds = &root.AddComponent<SoundManager>();
        sounds->SetMusicSource(music);
        sounds->SetVoiceSource(voice);
        sounds->SetSoundsList({
            Sound(SoundName::MUSIC_MAIN_MENU, SoundType::Music, true, {Tone("music", 2.0f)}),
            Sound(SoundName::SFX_GAME_CART_HIT, SoundType::SFX, false, {Tone("hit", 0.5f)}),
            Sound(SoundName::SFX_GAME_CART_EXPLODE, SoundType::SFX, false,
                  {Tone("boom1", 0.5f), Tone("boom2", 0.5f), Tone("boom3", 0.5f)}),
            Sound(SoundName::SFX_ANNOUNCER_GREAT, SoundType::VO, false, {Tone("great", 0.5f)}),
            Sound(SoundName::SFX_GAME_CHARGE_1, SoundType::SFX, false, {Tone("charge", 1.5f)}),
            Sound(SoundName::SFX_UI_BUTTON_CONFIRM, SoundType::SFX, false, {Tone("click", 0.2f)}),
        });
        runtime->Step();
    }

    static GameSound Sound(SoundName name, SoundType type, bool loop,
                           std::vector<std::shared_ptr<const Engine::AudioClip>> clips) {
        GameSound s;
        s.name = name;
        s.type = type;
        s.loop = loop;
        s.clips = std::move(clips);
        return s;
    }

    // nullopt leaves the preference out, as before the settings screen ever ran.
    static void SetPrefs(std::optional<float> musicOn, std::optional<float> soundOn,
                         std::optional<float> voiceOn) {
        using Tallowmere::TallowmereConstants;
        const std::pair<const char*, std::optional<float>> prefs[] = {
            {TallowmereConstants::MUSIC_SETTINGS_VALUE, musicOn},
            {TallowmereConstants::SFX_SETTINGS_VALUE, soundOn},
            {TallowmereConstants::VOICE_OVER_SETTINGS_VALUE, voiceOn}};
        for (const auto& [key, value] : prefs) {
            if (value) {
                Engine::PlayerPrefs::SetFloat(key, *value);
            } else {
                // Needed because an earlier call, such as the one in SetUp, may have written the
                // key.
                Engine::PlayerPrefs::DeleteKey(key);
            }
        }
    }

    // The name must be one that SetUp put in the list, because the search result is dereferenced
    // as it is.
    const GameSound& Entry(SoundName name) const {
        const auto& list = sounds->SoundsList();
        return *std::find_if(list.begin(), list.end(),
                             [name](const GameSound& s) { return s.name == name; });
    }

    // Compares clip objects, not their names, so any of the three explosion clips matches
    // SFX_GAME_CART_EXPLODE.
    bool Holds(const Engine::AudioSource& source, SoundName name) const {
        const auto& clips = Entry(name).clips;
        return std::find(clips.begin(), clips.end(), source.Clip()) != clips.end();
    }

    // Pooled sources playing one of the sound's clips.
    int PoolPlaying(SoundName name) const {
        // Counts sources, not clips: with one playing boom1 and another boom3, the explosion
        // counts 2. Empty pool entries are skipped before they are dereferenced.
        int n = 0;
        for (const auto& ref : sounds->SFXAudioSources())
            n += ref && ref->IsPlaying() && Holds(*ref, name) ? 1 : 0;
        return n;
    }

    void RunFor(double seconds) { runtime->RunFor(seconds); }
};

}  // namespace Gorsefield::Testing
