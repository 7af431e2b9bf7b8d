#include "engine/audio/AudioSource.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/support/LogCapture.h"
#include "engine/support/ScratchDir.h"
#include "engine/support/SoundFile.h"

namespace Engine {
namespace {

constexpr int kRate = 50;
constexpr int kSampleRate = 44100;

// A mono 440 Hz tone of `seconds` at `amplitude` of full scale.
std::vector<std::int16_t> Tone(float seconds, float amplitude) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(std::nearbyint(
            amplitude * 32767.0f * std::sin(2.0f * 3.14159265f * 440.0f * i / kSampleRate)));
    return s;
}

float Peak(const std::vector<float>& mix) {
    float p = 0.0f;
    for (float v : mix)
        p = std::max(p, std::fabs(v));
    return p;
}

struct AudioTest : ::testing::Test {
    Runtime runtime;  // headless: the loopback device
    AudioSource* source = nullptr;

    void SetUp() override {
        runtime.GetApplication().targetFrameRate = kRate;
        source = &runtime.CreateObject("Speaker").AddComponent<AudioSource>();
        runtime.Step();
    }
    void RunFor(double seconds) { runtime.RunFor(seconds); }
    AudioSystem& Audio() { return runtime.GetSubsystem<AudioSystem>(); }
};

TEST_F(AudioTest, PlaysOnTheLoopbackDevice) {
    ASSERT_EQ(Audio().Output(), AudioDevice::Kind::Loopback);
}

TEST_F(AudioTest, PlayingStateFollowsLengthAndPitch) {
    struct Case {
        float pitch;
        bool loop;
        double stillPlayingAt, stoppedBy;
    };
    const Case cases[] = {{1.0f, false, 0.96, 1.04},
                          {2.0f, false, 0.46, 0.54},
                          {0.5f, false, 1.96, 2.04},
                          {2.0f, true, 3.0, -1.0}};
    for (const Case& c : cases) {
        Runtime r;
        r.GetApplication().targetFrameRate = kRate;
        auto& s = r.CreateObject("Speaker").AddComponent<AudioSource>();
        s.SetClip(AudioClip::FromSamples("tone", kSampleRate, 1, Tone(1.0f, 0.5f)));
        s.SetPitch(c.pitch);
        s.SetLoop(c.loop);
        r.Step();
        s.Play();
        EXPECT_TRUE(s.IsPlaying());
        r.RunFor(c.stillPlayingAt);
        EXPECT_TRUE(s.IsPlaying()) << c.pitch << " at " << c.stillPlayingAt;
        EXPECT_GT(Peak(r.GetSubsystem<AudioSystem>().LastMix()), 0.05f);
        if (c.stoppedBy > 0.0) {
            r.RunFor(c.stoppedBy - c.stillPlayingAt);
            EXPECT_FALSE(s.IsPlaying()) << c.pitch << " by " << c.stoppedBy;
        }
        s.Stop();
        EXPECT_FALSE(s.IsPlaying());
    }
}

TEST_F(AudioTest, PlayDelayedWaitsInSilence) {
    source->SetClip(AudioClip::FromSamples("tone", kSampleRate, 1, Tone(0.2f, 0.5f)));
    source->PlayDelayed(0.5f);
    RunFor(0.4);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Peak(Audio().LastMix()), 0.0f);
    RunFor(0.2);  // 0.6 s: sounding
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(Peak(Audio().LastMix()), 0.05f);
    RunFor(0.2);  // 0.8 s: done at 0.7 s
    EXPECT_FALSE(source->IsPlaying());

    // Stop cancels a start that has not come yet.
    source->PlayDelayed(0.2f);
    source->Stop();
    RunFor(0.3);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_EQ(Peak(Audio().LastMix()), 0.0f);
}

// Mixes 0.1 s of the tone at these volumes and returns the loudest sample.
float PeakAt(float sourceVolume, float listenerVolume) {
    Runtime r;
    r.GetApplication().targetFrameRate = kRate;
    auto& s = r.CreateObject("Speaker").AddComponent<AudioSource>();
    s.SetClip(AudioClip::FromSamples("tone", kSampleRate, 1, Tone(1.0f, 0.5f)));
    s.SetVolume(sourceVolume);
    r.GetSubsystem<AudioSystem>().SetListenerVolume(listenerVolume);
    r.Step();
    s.Play();
    r.RunFor(0.1);
    return Peak(r.GetSubsystem<AudioSystem>().LastMix());
}

TEST(AudioVolume, SourceAndListenerVolumesScaleTheMix) {
    const float full = PeakAt(1.0f, 1.0f);
    EXPECT_GT(full, 0.1f);
    EXPECT_NEAR(PeakAt(0.5f, 1.0f) / full, 0.5f, 0.02f);
    EXPECT_NEAR(PeakAt(1.0f, 0.5f) / full, 0.5f, 0.02f);
    EXPECT_EQ(PeakAt(1.0f, 0.0f), 0.0f);
    EXPECT_EQ(PeakAt(3.0f, 1.0f), full);  // a source is never louder than its clip
    EXPECT_EQ(PeakAt(1.0f, 1.0f), full);  // the loopback mix is the same every run
}

TEST_F(AudioTest, PausingTheListenerHoldsEverySound) {
    source->SetClip(AudioClip::FromSamples("tone", kSampleRate, 1, Tone(0.5f, 0.5f)));
    auto& late = runtime.CreateObject("Late").AddComponent<AudioSource>();
    late.SetClip(source->Clip());
    source->Play();
    RunFor(0.2);
    Audio().SetPaused(true);
    late.Play();  // started while paused: waits for the resume
    RunFor(1.0);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_TRUE(late.IsPlaying());
    EXPECT_EQ(Peak(Audio().LastMix()), 0.0f);
    Audio().SetPaused(false);
    RunFor(0.2);  // 0.4 s of 0.5 s played
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_GT(Peak(Audio().LastMix()), 0.05f);
    RunFor(0.2);
    EXPECT_FALSE(source->IsPlaying());
    EXPECT_TRUE(late.IsPlaying());
    RunFor(0.2);
    EXPECT_FALSE(late.IsPlaying());
}

TEST_F(AudioTest, AMutedSourcePlaysOnInSilenceAndKeepsItsVolume) {
    source->SetClip(AudioClip::FromSamples("tone", kSampleRate, 1, Tone(1.0f, 0.5f)));
    source->Play();
    source->SetMute(true);
    source->SetVolume(0.8f);  // a fade going on meanwhile
    RunFor(0.2);
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(Peak(Audio().LastMix()), 0.0f);
    source->SetMute(false);
    RunFor(0.2);
    EXPECT_FLOAT_EQ(source->Volume(), 0.8f);
    EXPECT_GT(Peak(Audio().LastMix()), 0.05f);
}

TEST_F(AudioTest, DeactivatingOrDestroyingTheSourceStopsIt) {
    source->SetClip(AudioClip::FromSamples("tone", kSampleRate, 1, Tone(1.0f, 0.5f)));
    source->Play();
    RunFor(0.1);
    source->GetGameObject().SetActive(false);
    EXPECT_FALSE(source->IsPlaying());
    source->GetGameObject().SetActive(true);
    source->Play();
    RunFor(0.1);
    // A copy has the settings and is silent until played.
    GameObject& copy = runtime.Instantiate(source->GetGameObject());
    auto* copied = copy.GetComponent<AudioSource>();
    EXPECT_EQ(copied->Clip(), source->Clip());
    EXPECT_FALSE(copied->IsPlaying());
    Destroy(source->GetGameObject());
    RunFor(0.1);
    EXPECT_EQ(Peak(Audio().LastMix()), 0.0f);
}

using Testing::LogCapture;

struct ClipFiles : ::testing::Test {
    // A folder of each test's own: the suite's tests run side by side in separate processes.
    Testing::ScratchDir scratch{"audio"};
    const std::filesystem::path& dir = scratch.Path();

    void Write(const std::filesystem::path& file, int format,
               const std::vector<std::int16_t>& samples) {
        const char* error = "";
        ASSERT_TRUE(::Testing::WriteMonoSound(file, format, kSampleRate, samples, &error)) << error;
    }
};

TEST_F(ClipFiles, DecodesWavAndOggAtTheirOwnLoudness) {
    const auto quiet = Tone(0.5f, 0.25f);
    Write(dir / "quiet.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, quiet);
    Write(dir / "quiet.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, quiet);
    for (const char* name : {"quiet.wav", "quiet.ogg"}) {
        const auto clip = AudioClip::Load(dir / name);
        ASSERT_TRUE(clip) << name;
        EXPECT_EQ(clip->Name(), "quiet");
        EXPECT_EQ(clip->Channels(), 1);
        EXPECT_EQ(clip->SampleRate(), kSampleRate);
        EXPECT_NEAR(clip->Length(), 0.5f, 0.01f) << name;
        const auto peak = *std::max_element(clip->Samples().begin(), clip->Samples().end());
        // A quarter of full scale stays a quarter (lossy coding moves it a little).
        EXPECT_NEAR(peak / 32767.0f, 0.25f, 0.02f) << name;
    }
}

TEST_F(ClipFiles, MissingOrBrokenFilesLogTheirNameAndStaySilent) {
    LogCapture log;
    std::ofstream(dir / "broken.ogg") << "not a sound at all";
    EXPECT_FALSE(AudioClip::Load(dir / "missing.ogg"));
    EXPECT_FALSE(AudioClip::Load(dir / "broken.ogg"));
    EXPECT_FALSE(AudioClip::FromSamples("odd", kSampleRate, 2, {1, 2, 3}));
    ASSERT_EQ(log.lines.size(), 3u);
    EXPECT_NE(log.lines[0].find("missing.ogg"), std::string::npos);
    EXPECT_NE(log.lines[1].find("broken.ogg"), std::string::npos);

    Runtime r;
    auto& s = r.CreateObject("Speaker").AddComponent<AudioSource>();
    s.SetClip(AudioClip::Load(dir / "missing.ogg"));
    s.Play();
    r.Step();
    EXPECT_FALSE(s.IsPlaying());
}

TEST_F(ClipFiles, AFileIsDecodedWhenFirstPlayedAndOneGoneBadByThenIsSilent) {
    const auto tone = Tone(0.5f, 0.25f);
    Write(dir / "late.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, tone);
    Write(dir / "gone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, tone);
    const auto late = AudioClip::Load(dir / "late.ogg");
    const auto gone = AudioClip::Load(dir / "gone.ogg");
    ASSERT_TRUE(late && gone);
    EXPECT_FALSE(late->Decoded());
    EXPECT_NEAR(late->Length(), 0.5f, 0.01f);  // known before decoding

    Runtime r;
    auto& s = r.CreateObject("Speaker").AddComponent<AudioSource>();
    s.SetClip(late);
    s.Play();
    r.RunFor(0.2);
    EXPECT_TRUE(s.IsPlaying());
    EXPECT_GT(Peak(r.GetSubsystem<AudioSystem>().LastMix()), 0.05f);
    // The device keeps its own copy of the samples; the clip gives its back and decodes them
    // again only if asked.
    EXPECT_FALSE(late->Decoded());
    EXPECT_EQ(late->Samples().size(), late->Frames());
    EXPECT_TRUE(late->Decoded());

    LogCapture log;
    std::filesystem::remove(dir / "gone.ogg");
    s.SetClip(gone);
    s.Play();
    r.Step();
    EXPECT_TRUE(gone->Samples().empty());
    EXPECT_EQ(gone->Frames(), 0u);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("gone.ogg"), std::string::npos);
}

// Every sample of `seconds` of a looping, pitched source playing `clip`, mixed on the
// loopback device a frame at a time; `preload` has the device decode and copy it first (read
// a streamed clip ahead).
std::vector<float> MixOf(std::shared_ptr<const AudioClip> clip, double seconds, bool loop,
                         bool preload = false) {
    Runtime r;
    r.GetApplication().targetFrameRate = kRate;
    // Open from the first frame either way: the mix of a device starts when it is opened.
    AudioDevice& device = r.GetSubsystem<AudioSystem>().Device();
    if (preload && clip->Streamed()) {
        device.Prestream(clip);
    } else if (preload) {
        device.Preload(clip);
        device.FinishPreloads();
        EXPECT_TRUE(device.HoldsCopyOf(*clip));
        EXPECT_EQ(clip->HeldBytes(), 0u) << "the device's copy is the only one";
    }
    auto& s = r.CreateObject("Speaker").AddComponent<AudioSource>();
    s.SetClip(std::move(clip));
    s.SetPitch(1.05f);
    s.SetLoop(loop);
    r.Step();
    s.Play();
    std::vector<float> mix;
    const auto frames = static_cast<int>(std::nearbyint(seconds * kRate));
    for (int i = 0; i < frames; ++i) {
        r.Step();
        const auto& last = r.GetSubsystem<AudioSystem>().LastMix();
        mix.insert(mix.end(), last.begin(), last.end());
    }
    return mix;
}

// Decoded ahead on the worker and copied before it plays, a clip sounds exactly as one decoded
// on its first play; either way the clip keeps no samples of its own afterwards.
TEST_F(ClipFiles, APreloadedClipPlaysExactlyAsOneDecodedOnItsFirstPlay) {
    Write(dir / "hit.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, Tone(0.7f, 0.25f));
    const auto first = AudioClip::Load(dir / "hit.ogg");
    const auto ahead = AudioClip::Load(dir / "hit.ogg");
    ASSERT_TRUE(first && ahead);
    const std::vector<float> expected = MixOf(first, 1.0, false);
    EXPECT_GT(Peak(expected), 0.1f);
    EXPECT_EQ(MixOf(ahead, 1.0, false, true), expected);
    EXPECT_EQ(first->HeldBytes(), 0u);
}

// Music-long files play from the file through a few small buffers, never decoded whole, and
// sound exactly as the whole clip would: across the buffers' seams, round the loop, pitched.
TEST_F(ClipFiles, ALongFileStreamsSampleForSampleAsTheWholeClipWould) {
    const auto tone = Tone(AudioClip::kStreamSeconds + 0.5f, 0.25f);
    Write(dir / "long.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, tone);
    const auto streamed = AudioClip::Load(dir / "long.ogg");
    ASSERT_TRUE(streamed);
    EXPECT_TRUE(streamed->Streamed());
    SF_INFO info{};
    SNDFILE* f = sf_open((dir / "long.ogg").c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    std::vector<std::int16_t> decoded(static_cast<std::size_t>(info.frames));
    decoded.resize(static_cast<std::size_t>(sf_readf_short(f, decoded.data(), info.frames)));
    sf_close(f);
    const auto whole = AudioClip::FromSamples("whole", kSampleRate, 1, decoded);
    ASSERT_FALSE(whole->Streamed());

    // Past the loop's end (10.5 s at 1.05 times the speed) and well into the second pass.
    const std::vector<float> expected = MixOf(whole, 12.0, true);
    const std::vector<float> heard = MixOf(streamed, 12.0, true);
    ASSERT_EQ(heard.size(), expected.size());
    EXPECT_GT(Peak(heard), 0.1f);
    std::size_t firstDifference = 0;
    while (firstDifference < heard.size() && heard[firstDifference] == expected[firstDifference])
        ++firstDifference;
    EXPECT_EQ(firstDifference, heard.size()) << "differs from sample frame " << firstDifference / 2;
    EXPECT_FALSE(streamed->Decoded());
    // Read ahead before its first play, it sounds the same.
    EXPECT_EQ(MixOf(streamed, 12.0, true, true), expected);

    // Without the loop it ends with the file.
    const std::vector<float> once = MixOf(streamed, 12.0, false);
    const std::size_t end = static_cast<std::size_t>(10.5 / 1.05 * kSampleRate) * 2;
    EXPECT_GT(Peak({once.begin() + static_cast<std::ptrdiff_t>(end) - 4410,
                    once.begin() + static_cast<std::ptrdiff_t>(end) - 2}),
              0.1f);
    EXPECT_EQ(Peak({once.begin() + static_cast<std::ptrdiff_t>(end) + 4410, once.end()}), 0.0f);
}

TEST_F(ClipFiles, AStreamedFileGoneBeforeItPlaysIsSilentAndSaysSo) {
    Write(dir / "gone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS,
          Tone(AudioClip::kStreamSeconds + 0.5f, 0.25f));
    const auto clip = AudioClip::Load(dir / "gone.ogg");
    ASSERT_TRUE(clip && clip->Streamed());
    std::filesystem::remove(dir / "gone.ogg");
    LogCapture log;
    Runtime r;
    auto& s = r.CreateObject("Speaker").AddComponent<AudioSource>();
    s.SetClip(clip);
    s.SetLoop(true);
    r.Step();
    s.Play();
    r.RunFor(0.2);
    EXPECT_FALSE(s.IsPlaying());
    EXPECT_EQ(Peak(r.GetSubsystem<AudioSystem>().LastMix()), 0.0f);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("gone.ogg"), std::string::npos);
}

}  // namespace
}  // namespace Engine
