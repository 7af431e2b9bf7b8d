/*
 * Plays tones through a speaker device whose SDL output is a file, then compares that file with
 * the mixes the device reported. PlayFor advances the game clock at the card's pace and gathers
 * each mix, WaitUntilPlayed drains the queue, and Played reads the file once the device is gone.
 * Both sides pass through Sounding before they are compared, so silence added while the card
 * waited does not count as a difference.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/support/ScopedEnvironment.h"
#include "engine/support/ScratchDir.h"

namespace Engine {
namespace {

constexpr int kSampleRate = 44100;
constexpr double kFrame = 1.0 / 30.0;

std::shared_ptr<const AudioClip> Tone(float seconds) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(std::nearbyint(
            0.5f * 32767.0f * std::sin(2.0f * 3.14159265f * 440.0f * i / kSampleRate)));
    return AudioClip::FromSamples("tone", kSampleRate, 1, std::move(s));
}

// The frames of `mix` that are not silent in both channels, in order: what the card played
// less the silence it filled in while waiting.
std::vector<float> Sounding(const std::vector<float>& mix) {
    std::vector<float> out;
    for (std::size_t i = 0; i + 1 < mix.size(); i += 2) {
        // A tone's own zero samples go too, such as its first one, so the filter must be applied
        // to both sides of a comparison. A frame with sound in just one channel is kept whole,
        // which keeps left and right paired.
        if (mix[i] == 0.0f && mix[i + 1] == 0.0f) continue;
        out.push_back(mix[i]);
        out.push_back(mix[i + 1]);
    }
    return out;
}

// SDL's disk output stands in for the sound card: it plays in real time into a file.
struct SoundCardTest : ::testing::Test {
    Testing::ScratchDir scratch{"sound-card"};
    Testing::ScopedEnvironment env;
    // Members are initialised in declaration order, so scratch has to stay above this.
    std::filesystem::path played = scratch.Path() / "card.raw";

    void SetUp() override {
        // SDL picks its driver when audio is opened, so both variables must be set before a test
        // calls AudioDevice::Open.
        env.Set("SDL_AUDIODRIVER", "disk");
        env.Set("SDL_DISKAUDIOFILE", played.string());
    }

    // Mixes a frame whenever the card has eaten into the lead, as a game on the real clock
    // does, until `seconds` of game time are mixed; returns everything mixed.
    static std::vector<float> PlayFor(AudioDevice& device, double& now, double seconds) {
        std::vector<float> mixed;
        const double end = now + seconds;
        const auto lead = static_cast<std::size_t>(AudioDevice::kCardLeadSeconds * kSampleRate);
        // The small margin absorbs rounding from adding kFrame repeatedly: 0.3 seconds is nine
        // steps, and without it a sum just under the end could add a tenth.
        while (now < end - 1e-9) {
            // One step of 1/30 second is 1470 frames at 44100 Hz, so this waits until a whole step
            // fits below the lead. The subtraction is unsigned and relies on the lead being at
            // least 1470 frames.
            while (device.Card()->QueuedFrames() > lead - 1470)
                std::this_thread::sleep_for(std::chrono::milliseconds(2));
            now += kFrame;
            device.Advance(now);
            mixed.insert(mixed.end(), device.LastMix().begin(), device.LastMix().end());
        }
        return mixed;
    }
    static void WaitUntilPlayed(const AudioDevice& device) {
        // The deadline keeps a stalled card from hanging the run. Running out of time is not
        // reported here; the comparison afterwards shows what was not played.
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (device.Card()->QueuedFrames() > 0 && std::chrono::steady_clock::now() < until)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    std::vector<float> Played() const {
        std::ifstream in(played, std::ios::binary);
        std::vector<char> bytes((std::istreambuf_iterator<char>(in)), {});
        std::vector<float> samples(bytes.size() / sizeof(float));
        // Copying bytes into a float vector avoids reading floats through a char buffer that may
        // not be aligned for them. Bytes after the last whole float are left out.
        std::copy_n(bytes.data(), samples.size() * sizeof(float),
                    reinterpret_cast<char*>(samples.data()));
        return samples;
    }
};

TEST_F(SoundCardTest, TheCardPlaysExactlyTheMixTheGameReadsBack) {
    std::vector<float> mixed;
    {
        const auto device = AudioDevice::Open(AudioDevice::Kind::Speakers);
        ASSERT_EQ(device->GetKind(), AudioDevice::Kind::Speakers);
        ASSERT_NE(device->Card(), nullptr);
        EXPECT_EQ(device->Card()->Driver(), "disk");
        const AudioDevice::VoiceId voice = device->CreateVoice();
        double now = 0.0;
        device->Advance(now);
        device->Play(voice, Tone(0.5f), now, now);
        // Mixing 0.7 seconds runs past the end of the 0.5 second tone, so all of it reaches the
        // card.
        mixed = PlayFor(*device, now, 0.7);
        WaitUntilPlayed(*device);
        EXPECT_EQ(device->Card()->Counts().dropped, 0);
    }
    const std::vector<float> heard = Sounding(Played());
    // Two empty recordings would compare equal, so at least 19845 of the tone's 22050 frames must
    // have been heard first.
    ASSERT_GT(heard.size(), static_cast<std::size_t>(0.45 * kSampleRate) * 2);
    EXPECT_TRUE(heard == Sounding(mixed))
        << heard.size() << " frames heard of " << Sounding(mixed).size() / 2;
}

TEST_F(SoundCardTest, APausedCardTakesNoMixAndLosesNone) {
    std::vector<float> mixed;
    {
        const auto device = AudioDevice::Open(AudioDevice::Kind::Speakers);
        ASSERT_EQ(device->GetKind(), AudioDevice::Kind::Speakers);
        const AudioDevice::VoiceId voice = device->CreateVoice();
        double now = 0.0;
        device->Advance(now);
        // The tone outlasts the 0.6 seconds mixed around the pause, so it is still sounding on
        // both sides and a lost stretch can't pass as silence.
        device->Play(voice, Tone(2.0f), now, now);
        mixed = PlayFor(*device, now, 0.3);
        const std::size_t lead = device->Card()->QueuedFrames();
        device->SetPaused(true);
        // These ten mixes are deliberately not added to mixed: if the card took one, the queue
        // check or the final comparison would fail.
        for (int i = 0; i < 10; ++i) {
            now += kFrame;
            device->Advance(now);
        }
        EXPECT_LE(device->Card()->QueuedFrames(), lead);
        device->SetPaused(false);
        const std::vector<float> after = PlayFor(*device, now, 0.3);
        mixed.insert(mixed.end(), after.begin(), after.end());
        WaitUntilPlayed(*device);
    }
    const std::vector<float> heard = Sounding(Played());
    ASSERT_GT(heard.size(), static_cast<std::size_t>(0.5 * kSampleRate) * 2);
    // Comparing inside EXPECT_TRUE keeps a failure from printing the sample vectors; the frame
    // counts are printed instead.
    EXPECT_TRUE(heard == Sounding(mixed))
        << heard.size() / 2 << " frames heard of " << Sounding(mixed).size() / 2;
}

}  // namespace
}  // namespace Engine
