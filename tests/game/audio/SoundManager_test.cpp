/*
 * Calls the sound manager of the fixture to play, stop, fade and enable, and checks the audio
 * sources it controls. Music has one source and solo voice lines another; effects and mixed voice
 * lines share a pool that grows when no source in it is idle. Fades advance as the runtime steps,
 * so their tests step for a known time and then read the volume. Preferences are set before the
 * calls they should affect.
 */
#include "game/audio/SoundManager.h"

#include <gtest/gtest.h>

#include <set>

#include "SoundTestSupport.h"
#include "game/audio/SoundList.h"

namespace Gorsefield::Testing {
namespace {

using SN = SoundName;

// The scene's sound list has its effects and announcer lines decoded off the game thread and
// copied to the device before anything plays them; the music streams, and the sounds a round
// seldom plays wait for their first play.
TEST_F(SoundTest, TheSoundListsEffectsAreOnTheDeviceBeforeTheirFirstPlay) {
    // Replaces the fixture's list with the shipped one.
    sounds->SetSoundsList(LoadSoundList(SoundListFile(), ShippedContent()));
    Engine::AudioDevice& device = runtime->GetSubsystem<Engine::AudioSystem>().Device();
    // Waits for the decoding off the game thread; without it the checks below would depend on how
    // far that had come.
    device.FinishPreloads();
    int preloaded = 0;
    int seldom = 0;
    for (const GameSound& sound : sounds->SoundsList()) {
        // Music is never copied ahead, whatever its preload flag says.
        const bool ahead = sound.type != SoundType::Music && sound.preload;
        for (const auto& clip : sound.clips) {
            EXPECT_EQ(device.HoldsCopyOf(*clip), ahead) << clip->Name();
            EXPECT_EQ(clip->HeldBytes(), 0u) << clip->Name();
            // A bool adds 0 or 1, so these count clips, not list entries.
            preloaded += ahead;
            seldom += !sound.preload;
        }
    }
    // Lower bounds, so that an empty or nearly empty list cannot pass the loop unnoticed.
    EXPECT_GT(preloaded, 30);
    EXPECT_GT(seldom, 5);
}

TEST_F(SoundTest, TenOverlappingEffectsMakeTenSourcesAndLaterEffectsReuseIdleOnes) {
    for (int i = 0; i < 10; ++i)
        sounds->PlaySound(SN::SFX_GAME_CART_HIT);
    ASSERT_EQ(sounds->SFXAudioSources().size(), 10u);
    EXPECT_EQ(PoolPlaying(SN::SFX_GAME_CART_HIT), 10);
    // Ten different pointers show that no source was listed twice.
    std::set<Engine::AudioSource*> distinct;
    for (const auto& ref : sounds->SFXAudioSources()) {
        distinct.insert(ref.Get());
        EXPECT_EQ(ref->Volume(), 1.0f);
    }
    EXPECT_EQ(distinct.size(), 10u);

    RunFor(0.8);  // every copy is over (0.5 s at no less than 0.95 pitch)
    EXPECT_EQ(PoolPlaying(SN::SFX_GAME_CART_HIT), 0);
    for (int i = 0; i < 3; ++i)
        sounds->PlaySound(SN::SFX_GAME_CART_HIT);
    // With ten idle sources the pool does not grow, and the first three in order are taken.
    EXPECT_EQ(sounds->SFXAudioSources().size(), 10u);
    for (std::size_t i = 0; i < 10; ++i)
        EXPECT_EQ(sounds->SFXAudioSources()[i]->IsPlaying(), i < 3) << "source " << i;

    // The list is empty at once; that nothing from it still sounds is checked a frame later.
    sounds->Cleanup();
    EXPECT_TRUE(sounds->SFXAudioSources().empty());
    runtime->Step();
    EXPECT_EQ(PoolPlaying(SN::SFX_GAME_CART_HIT), 0);
    sounds->PlaySound(SN::SFX_GAME_CART_HIT);
    EXPECT_EQ(sounds->SFXAudioSources().size(), 1u);
}

TEST_F(SoundTest, PreferencesSwitchEffectsAndVoiceWhileMusicAlwaysPlays) {
    struct Case {
        const char* what;
        std::optional<float> soundOn, voiceOn;
        // Whether the effect, the line on the voice source and the line in the pool are heard.
        bool effect, soloVoice, mixedVoice;
    };
    const Case cases[] = {
        {"all on", 1.0f, 1.0f, true, true, true},
        {"effects off", 0.0f, 1.0f, false, true, true},
        {"voice off", 1.0f, 0.0f, true, false, false},
        {"never set", std::nullopt, std::nullopt, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        SetPrefs(1.0f, c.soundOn, c.voiceOn);
        // Clears what the previous case left playing, so each result belongs to its own
        // preferences.
        music->Stop();
        voice->Stop();
        sounds->Cleanup();
        runtime->Step();

        sounds->PlaySound(SN::MUSIC_MAIN_MENU);
        sounds->PlaySound(SN::SFX_GAME_CART_HIT);
        // The second argument picks the place: true the voice source, false the effect pool. The
        // third starts the line; false would fade it out.
        sounds->PlayVoiceOver(SN::SFX_GAME_CHARGE_1, true, true);
        sounds->PlayVoiceOver(SN::SFX_ANNOUNCER_GREAT, false, true);
        runtime->Step();
        EXPECT_TRUE(music->IsPlaying());
        EXPECT_EQ(PoolPlaying(SN::SFX_GAME_CART_HIT) == 1, c.effect);
        EXPECT_EQ(voice->IsPlaying(), c.soloVoice);
        EXPECT_EQ(PoolPlaying(SN::SFX_ANNOUNCER_GREAT) == 1, c.mixedVoice);
    }
}

// Copies are searched in pool order and one call stops one of them. A source that is idle but
// still holds the clip is passed over, or the second call would have no effect.
TEST_F(SoundTest, StopSoundStopsOnlyTheFirstCopyStillPlaying) {
    for (int i = 0; i < 3; ++i)
        sounds->PlaySound(SN::SFX_GAME_CART_HIT);
    sounds->PlaySound(SN::MUSIC_MAIN_MENU);
    const auto& pool = sounds->SFXAudioSources();
    ASSERT_EQ(pool.size(), 3u);

    sounds->StopSound(SN::SFX_GAME_CART_HIT);
    EXPECT_FALSE(pool[0]->IsPlaying());
    EXPECT_TRUE(pool[1]->IsPlaying());
    EXPECT_TRUE(pool[2]->IsPlaying());
    // The first source still holds the clip but is idle; the next playing copy is the one.
    sounds->StopSound(SN::SFX_GAME_CART_HIT);
    EXPECT_FALSE(pool[1]->IsPlaying());
    EXPECT_TRUE(pool[2]->IsPlaying());
    // Stopping a sound that is not playing leaves the other sources alone.
    sounds->StopSound(SN::SFX_GAME_CART_EXPLODE);  // nothing of it plays
    EXPECT_TRUE(pool[2]->IsPlaying());
    EXPECT_TRUE(music->IsPlaying());
}

TEST_F(SoundTest, AllThreeClipsPlayAtPitchesWithinTheRange) {
    // No step runs between the plays, so they overlap on separate sources and leave forty choices
    // to inspect. With even random picks, the chance of missing one of three clips is under one in
    // a million.
    for (int i = 0; i < 40; ++i)
        sounds->PlaySound(SN::SFX_GAME_CART_EXPLODE);
    std::set<std::string> used;
    for (const auto& ref : sounds->SFXAudioSources()) {
        used.insert(ref->Clip()->Name());
        EXPECT_GE(ref->Pitch(), 0.95f);
        EXPECT_LE(ref->Pitch(), 1.05f);
    }
    EXPECT_EQ(used, (std::set<std::string>{"boom1", "boom2", "boom3"}));
}

TEST_F(SoundTest, PlayingMusicRestartsTheTrackFromTheBeginning) {
    sounds->PlaySound(SN::MUSIC_MAIN_MENU);
    RunFor(1.0);
    ASSERT_TRUE(sounds->IsMusicPlaying());
    // Well into the track, so a position under 0.1 after the second play can only mean a restart.
    EXPECT_GT(music->Time(), 0.8f);
    EXPECT_TRUE(music->Loop());
    sounds->PlaySound(SN::MUSIC_MAIN_MENU);
    runtime->Step();
    EXPECT_TRUE(sounds->IsMusicPlaying());
    EXPECT_LT(music->Time(), 0.1f);
    EXPECT_TRUE(sounds->SFXAudioSources().empty()) << "music never takes an effect source";
}

// The scene name has to contain "Gameplay", not equal it: "GameplayNight" starts the music too.
TEST_F(SoundTest, OnlySceneNamesContainingGameplayStartTheMusic) {
    const std::pair<const char*, bool> cases[] = {
        {"MainMenu", false}, {"Startup", false}, {"Gameplay", true}, {"GameplayNight", true}};
    for (const auto& [scene, plays] : cases) {
        music->Stop();
        sounds->PlayMusicByScene(scene);
        EXPECT_EQ(sounds->IsMusicPlaying(), plays) << scene;
    }
}

TEST_F(SoundTest, MusicFadesTakeTheFadeTime) {
    struct Case {
        float from, to;
        bool fadeout;
        double seconds;
    };
    // Up goes a full 0..1 in 4 s; down goes at the starting volume's pace: 0.55 of 1 in 2.2 s.
    const Case cases[] = {{0.0f, 1.0f, false, 4.0}, {1.0f, 0.45f, true, 2.2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " to " << c.to);
        sounds->SetMusicVolume(c.from);
        const double start = Engine::Time::NowPrecise();
        sounds->FadeMusic(c.to, c.fadeout, false);
        // The limit of 10 seconds ends the loop if the fade never reaches its target exactly.
        while (sounds->CurrentMusicVolume() != c.to && Engine::Time::NowPrecise() - start < 10.0)
            runtime->Step();
        // Allows one and a half frames, as the fade can only end on a frame.
        EXPECT_NEAR(Engine::Time::NowPrecise() - start, c.seconds, 1.5 / kFrameRate);
        RunFor(1.0);
        EXPECT_EQ(sounds->CurrentMusicVolume(), c.to) << "lands on the target and stays";
    }
}

TEST_F(SoundTest, ANewFadeTakesOverAndAResetComesBackAfterItsDelay) {
    // Half way up, a fade down starts: the volume only goes down from there.
    sounds->SetMusicVolume(0.0f);
    // Two seconds of a four-second rise bring the volume to about 0.5. The next target, 0.225, is
    // 0.45 of that.
    sounds->FadeMusic(1.0f, false, false);
    RunFor(2.0);
    sounds->FadeMusic(0.225f, true, false);
    float last = sounds->CurrentMusicVolume();
    for (int frame = 0; frame < 5 * kFrameRate; ++frame) {
        runtime->Step();
        // Any rise would mean the first fade was still running beside the new one.
        EXPECT_LE(sounds->CurrentMusicVolume(), last);
        last = sounds->CurrentMusicVolume();
    }
    EXPECT_EQ(last, 0.225f);

    // Down to 0.45 and, a second after, back up to where it began.
    sounds->SetMusicVolume(1.0f);
    // The arguments are the target, the direction, whether to come back, and the delay before
    // doing so.
    sounds->StartFadeMusic(0.45f, true, true, 1.0f);
    // The fall takes 2.2 seconds; half a second later the one-second pause is half over and the
    // volume still rests at the target.
    RunFor(2.2 + 0.5);
    EXPECT_NEAR(sounds->CurrentMusicVolume(), 0.45f, 1e-6f);
    // The rest of the pause, 2.2 seconds back up, and a little to spare.
    RunFor(0.5 + 2.2 + 0.1);
    EXPECT_EQ(sounds->CurrentMusicVolume(), 1.0f);
}

TEST_F(SoundTest, SoloVoiceFadesOutSilentlyAndANewLineIsNotCaughtByTheFade) {
    sounds->PlayVoiceOver(SN::SFX_GAME_CHARGE_1, true, true);
    EXPECT_TRUE(voice->IsPlaying());
    EXPECT_EQ(voice->Volume(), 1.0f);
    EXPECT_TRUE(sounds->SFXAudioSources().empty()) << "a solo line stays off the effect pool";

    // The same call with a false last argument starts the fade-out, which takes one second: half
    // the volume is left after 0.5.
    sounds->PlayVoiceOver(SN::SFX_GAME_CHARGE_1, true, false);
    RunFor(0.5);
    EXPECT_NEAR(voice->Volume(), 0.5f, 0.05f);
    RunFor(0.55);
    EXPECT_EQ(voice->Volume(), 0.0f);
    EXPECT_TRUE(voice->IsPlaying()) << "the line plays on, silently";

    // A new line in the middle of a fade plays at full volume to its end.
    sounds->PlayVoiceOver(SN::SFX_GAME_CHARGE_1, true, true);
    sounds->PlayVoiceOver(SN::SFX_GAME_CHARGE_1, true, false);
    RunFor(0.3);
    sounds->PlayVoiceOver(SN::SFX_GAME_CHARGE_1, true, true);
    // The fade began 0.8 seconds before the check and would have the volume near 0.2 if it still
    // acted on the new line.
    RunFor(0.5);
    EXPECT_EQ(voice->Volume(), 1.0f);
    EXPECT_TRUE(voice->IsPlaying());
}

TEST_F(SoundTest, EnablingSetsEveryVolumeFromThePreferences) {
    struct Case {
        std::optional<float> musicOn;
        float musicVolume;
    };
    // An unset music preference gives full volume here, while the music preference at 0 gives
    // silence.
    for (const Case& c : {Case{std::nullopt, 1.0f}, Case{0.0f, 0.0f}, Case{1.0f, 1.0f}}) {
        SetPrefs(c.musicOn, 1.0f, 1.0f);
        // Created before the manager is switched off and on, so that enabling finds it among the
        // scene's sources.
        auto& level = runtime->CreateObject("Speaker").AddComponent<Engine::AudioSource>();
        level.SetVolume(0.3f);
        music->SetVolume(0.5f);
        // Enabling is what sets the volumes, so the manager has to be off first.
        sounds->SetEnabled(false);
        sounds->SetEnabled(true);
        EXPECT_EQ(music->Volume(), c.musicVolume);
        EXPECT_EQ(level.Volume(), 1.0f);
        const auto& others = sounds->LevelAudioSources();
        EXPECT_TRUE(std::none_of(others.begin(), others.end(),
                                 [this](const auto& ref) { return ref.Get() == music; }));
        runtime->Destroy(level.GetGameObject());
        runtime->Step();
        sounds->SetSFXVolume(0.7f);  // the destroyed speaker leaves the list
        EXPECT_EQ(sounds->LevelAudioSources().size(), 1u) << "only the voice source is left";
    }
}

TEST(SoundNames, ParseTheExactEnumeratorNames) {
    const std::pair<const char*, std::optional<SN>> cases[] = {
        {"SFX_GAME_CHARGE_1", SN::SFX_GAME_CHARGE_1},
        {"SFX_GAME_CHARGE_7", SN::SFX_GAME_CHARGE_7},
        {"MUSIC_MAIN_MENU", SN::MUSIC_MAIN_MENU},
        {"SFX_ANNOUNCER_RESULT_TRICK_SHOT", SN::SFX_ANNOUNCER_RESULT_TRICK_SHOT},
        {"SFX_GAME_CHARGE_8", std::nullopt},
        {"sfx_game_charge_1", std::nullopt},
        {"SFX_GAME_CHARGE_", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        // Starts from a known name, so a failed parse can be seen to leave the output untouched.
        SN out = SN::SFX_UI_BUTTON_DECLINE;
        EXPECT_EQ(ParseSoundName(text, out), expected.has_value()) << text;
        EXPECT_EQ(out, expected.value_or(SN::SFX_UI_BUTTON_DECLINE)) << text;
    }
    // Text and name must convert both ways for the whole enumeration.
    for (SN name : AllSoundNames()) {
        SN back{};
        ASSERT_TRUE(ParseSoundName(ToString(name), back));
        EXPECT_EQ(back, name);
    }
    // Pins the count and two numeric values, so adding, removing or renumbering names shows up
    // here.
    EXPECT_EQ(AllSoundNames().size(), 46u);
    EXPECT_EQ(static_cast<int>(SN::SFX_GAME_CHARGE_1), 205);
    EXPECT_EQ(static_cast<int>(SN::SFX_ANNOUNCER_PERFECT), 400);
}

}  // namespace
}  // namespace Gorsefield::Testing
