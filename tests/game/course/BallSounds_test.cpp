/*
 * Launches the ball at five powers and counts, before each frame, how many audio sources play each
 * of the two flight loops. The fixture hands the sound manager its list first and builds the ball
 * world afterwards, so the sounds are in place when the ball arrives. Counting goes by clip
 * identity, which is why every sound gets a clip of its own.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "engine/audio/AudioClip.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/audio/SoundManager.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/BallTestSupport.h"

namespace Gorsefield::Testing {
namespace {

using SN = SoundName;

// Half a second of mono square wave: 22050 / 2 = 11025 samples, with the sign flipping every 25,
// so one period is 50 samples and the pitch is 22050 / 50 = 441 Hz.
std::shared_ptr<const Engine::AudioClip> Tone(const std::string& name) {
    constexpr int rate = 22050;
    std::vector<std::int16_t> samples(rate / 2);
    for (std::size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<std::int16_t>((i / 25) % 2 ? 800 : -800);
    return Engine::AudioClip::FromSamples(name, rate, 1, std::move(samples));
}

// The ball on its ground with a sound manager whose flight loops are short looping tones, so
// any copy left running shows at the end of a drive.
struct BallSoundTest : BallRig {
    SoundManager* sounds = nullptr;
    std::map<SN, std::shared_ptr<const Engine::AudioClip>> clips;

    void SetUp() override {
        StartRig();
        using Tallowmere::TallowmereConstants;
        Engine::PlayerPrefs::SetFloat(TallowmereConstants::SFX_SETTINGS_VALUE, 1.0f);
        Engine::GameObject& root = runtime->CreateObject("SoundManager");
        sounds = &root.AddComponent<SoundManager>();
        std::vector<GameSound> list;
        for (auto [name, loop] : {std::pair{SN::SFX_GAME_BALL_AIR, true},
                                  {SN::SFX_GAME_BALL_CHARGED, true},
                                  {SN::SFX_GAME_BALL_LANDING, false},
                                  {SN::SFX_MENU_RESULT_CLAPS_LOW, false}}) {
            GameSound s;
            s.name = name;
            s.type = SoundType::SFX;
            s.loop = loop;
            // The same pointer goes into the map and into the sound's clip list; a second Tone
            // call here would break the comparison in Playing.
            clips[name] = Tone(std::string(ToString(name)));
            s.clips = {clips[name]};
            list.push_back(std::move(s));
        }
        sounds->SetSoundsList(std::move(list));
        BuildBallWorld();
        runtime->Step();
    }

    // Null and stopped sources count as zero. The name must be one registered in SetUp, since
    // clips.at throws for others.
    int Playing(SN name) const {
        int n = 0;
        for (const auto& ref : sounds->SFXAudioSources())
            n += ref && ref->IsPlaying() && ref->Clip() == clips.at(name) ? 1 : 0;
        return n;
    }
};

TEST_F(BallSoundTest, TheFlightLoopsNeverDoubleAndAllStopWithTheBall) {
    // Some drives lose their flames soon after the air starts (240, 260); strong ones burn long.
    for (int power : {120, 240, 260, 400, 700}) {
        ball->Reset();
        LaunchAndStall(power);
        int most = 0;
        bool aired = false;
        RunUntil(
            [&] {
                // RunUntil calls this before each step and once more at the time limit, so the
                // frame that brings the outcome is sampled too.
                const int air = Playing(SN::SFX_GAME_BALL_AIR);
                const int charged = Playing(SN::SFX_GAME_BALL_CHARGED);
                aired = aired || air > 0 || charged > 0;
                most = std::max({most, air, charged});
                return ball->LastOutcome().has_value();
            },
            60.0);
        ASSERT_TRUE(ball->LastOutcome().has_value()) << power;
        EXPECT_TRUE(aired) << power;
        // The peak of either loop taken alone: 2 means a doubled loop, while one copy of each at
        // the same time still gives 1.
        EXPECT_EQ(most, 1) << power;
        // No frame runs after the outcome is seen, so the loops must already be silent by then.
        EXPECT_EQ(Playing(SN::SFX_GAME_BALL_AIR), 0) << power;
        EXPECT_EQ(Playing(SN::SFX_GAME_BALL_CHARGED), 0) << power;
    }
}

}  // namespace
}  // namespace Gorsefield::Testing
