/*
 * Checks that clips are decoded ahead on worker threads and handed back to the caller. The fixture
 * writes short Ogg Vorbis tones to a scratch directory and loads them as clips. Each test requests
 * clips, waits until the decoder is idle, then takes what was decoded. The wait has to come before
 * the take, since a clip still being decoded would be missing from the result.
 */
#include "engine/audio/ClipDecoder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/support/ScratchDir.h"
#include "engine/support/SoundFile.h"

namespace Engine {
namespace {

constexpr int kSampleRate = 22050;

struct ClipDecoderTest : ::testing::Test {
    Testing::ScratchDir scratch{"clip-decoder"};

    std::shared_ptr<const AudioClip> Effect(const std::string& name, float seconds) {
        const auto file = scratch.Path() / (name + ".ogg");
        std::vector<std::int16_t> tone(static_cast<std::size_t>(seconds * kSampleRate));
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<std::int16_t>(
                std::nearbyint(6000.0 * std::sin(static_cast<double>(i) * 0.07)));
        const char* error = "";
        const bool written = ::Testing::WriteMonoSound(file, SF_FORMAT_OGG | SF_FORMAT_VORBIS,
                                                       kSampleRate, tone, &error);
        // An ASSERT macro can't be used in a function that returns a value, so a failed write is
        // recorded here and null returned. The callers' ASSERT_TRUE then stops the test.
        EXPECT_TRUE(written) << error;
        if (!written) return nullptr;
        return AudioClip::Load(file);
    }

    static std::vector<std::string> Names(
        const std::vector<std::shared_ptr<const AudioClip>>& clips) {
        std::vector<std::string> names;
        for (const auto& clip : clips)
            names.push_back(clip->Name());
        return names;
    }
};

TEST_F(ClipDecoderTest, DecodesTheFileClipsAskedForAndLeavesOutThoseThatNeedNone) {
    const auto a = Effect("a", 0.4f);
    const auto b = Effect("b", 0.2f);
    const auto music = Effect("music", AudioClip::kStreamSeconds);
    const auto made = AudioClip::FromSamples("made", kSampleRate, 1, {1, 2, 3});
    // Asserting that the music streams matters: otherwise its absence from the result below would
    // not show that streamed clips are left out.
    ASSERT_TRUE(a && b && music && made && music->Streamed());

    ClipDecoder decoder;
    for (const auto& clip : {a, music, made, b})
        decoder.Request(clip);
    decoder.WaitUntilIdle();
    const auto decoded = decoder.TakeDecoded();
    auto names = Names(decoded);
    std::sort(names.begin(), names.end());  // two workers finish in either order
    EXPECT_EQ(names, (std::vector<std::string>{"a", "b"}));
    EXPECT_FALSE(music->Decoded());

    // The worker's samples are the game thread's own decode, in a buffer of exactly their size.
    for (const auto& clip : decoded) {
        const auto fresh = AudioClip::Load(clip->SourceFile());
        EXPECT_EQ(clip->Samples(), fresh->Samples()) << clip->Name();
        // The clips are mono, so a frame is one 16-bit sample: 8820 frames hold 17640 bytes. Spare
        // buffer capacity would show up here as extra bytes.
        EXPECT_EQ(clip->HeldBytes(), clip->Frames() * sizeof(std::int16_t)) << clip->Name();
    }
    EXPECT_TRUE(decoder.TakeDecoded().empty());
}

TEST_F(ClipDecoderTest, WaitsAtItsBudgetUntilTheDecodedAreTaken) {
    const auto a = Effect("a", 0.2f);
    const auto b = Effect("b", 0.2f);
    ASSERT_TRUE(a && b);
    ClipDecoder decoder(1, 1);  // one worker, and any clip fills the budget
    decoder.Request(a);
    decoder.Request(b);
    // Idle includes being held at the budget: this returns although b is still waiting in the
    // queue.
    decoder.WaitUntilIdle();
    EXPECT_EQ(Names(decoder.TakeDecoded()), std::vector<std::string>{"a"});
    EXPECT_FALSE(b->Decoded());
    // Taking a emptied the budget, so the worker can now go on to b.
    decoder.WaitUntilIdle();
    EXPECT_EQ(Names(decoder.TakeDecoded()), std::vector<std::string>{"b"});
}

// A device copies a clip on its first play and the clip gives its samples back: decoding it
// ahead again would only hold them twice.
TEST_F(ClipDecoderTest, AClipOnceDecodedAndReleasedHoldsNothingAndIsNotDecodedAhead) {
    const auto a = Effect("a", 0.3f);
    ASSERT_TRUE(a);
    // No decoder exists yet, so asking for the samples decodes them on this thread.
    EXPECT_FALSE(a->Samples().empty());
    a->ReleaseSamples();
    EXPECT_EQ(a->HeldBytes(), 0u);
    EXPECT_EQ(a->DecodeAhead(), 0u);

    ClipDecoder decoder;
    decoder.Request(a);
    decoder.WaitUntilIdle();
    EXPECT_TRUE(decoder.TakeDecoded().empty());
}

}  // namespace
}  // namespace Engine
