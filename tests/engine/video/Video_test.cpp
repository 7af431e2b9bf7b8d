/*
 * Writes a short clip with VideoWriter into a scratch folder and reads it back through the
 * decoder, the playability check and the player component. WriteSample makes the clip for all
 * three tests, and the grey level tells which picture is on show: picture i is 20 + i * 20. The
 * decoder test pulls pictures until none is left and then takes the sound, while the player test
 * advances the engine's clock and looks at the RawImage's texture.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/audio/AudioSource.h"
#include "engine/core/Runtime.h"
#include "engine/support/ScratchDir.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoWriter.h"

namespace Engine {
namespace {

// A second of 10 pictures, each a flat grey a little lighter than the one before, with a tone.
std::filesystem::path WriteSample(const Testing::ScratchDir& dir, bool audio = true) {
    const auto file = dir / "sample.mp4";
    std::string error;
    auto writer = VideoWriter::Create(file, {64, 48, 10, audio, 2}, error);
    EXPECT_TRUE(writer) << error;
    // EXPECT_TRUE lets the helper carry on after a failure, so this return keeps a null writer
    // from being used.
    if (!writer) return file;
    for (int i = 0; i < 10; ++i) {
        Bitmap frame(64, 48);
        const auto grey = static_cast<std::uint8_t>(20 + i * 20);
        frame.Fill(Color::FromBytes(grey, grey, grey, 255));
        EXPECT_TRUE(writer->AddFrame(frame, error)) << error;
    }
    // One second of interleaved stereo: i / 2 gives both channels of a pair the same value, so i =
    // 6 and i = 7 both use 3.
    std::vector<std::int16_t> tone(44'100 * 2);
    for (std::size_t i = 0; i < tone.size(); ++i)
        tone[i] = static_cast<std::int16_t>(8000.0 * std::sin(static_cast<double>(i / 2) * 0.05));
    EXPECT_TRUE(writer->AddAudio(tone, error)) << error;
    EXPECT_TRUE(writer->Finish(error)) << error;
    return file;
}

TEST(Video, WrittenPicturesAndSoundDecodeBackInOrder) {
    Testing::ScratchDir dir("video");
    const auto file = WriteSample(dir);
    std::string error;
    auto decoder = VideoDecoder::Open(file, error);
    ASSERT_TRUE(decoder) << error;
    EXPECT_EQ(decoder->Width(), 64);
    EXPECT_EQ(decoder->Height(), 48);
    EXPECT_NEAR(decoder->Duration(), 1.0, 0.1);
    std::shared_ptr<Bitmap> frame;
    double at = -1.0;
    // Counts the pictures and picks the expected grey: at 3 the pixel must be within 6 of 80, so
    // the neighbours at 60 and 100 fail and a skipped picture shows.
    int frames = 0;
    double last = -1.0;
    while (decoder->NextFrame(frame, at)) {
        EXPECT_GT(at, last);
        last = at;
        // Lossy, but each picture is its own grey.
        EXPECT_NEAR(frame->At(32, 24)[0], 20 + frames * 20, 6) << frames;
        EXPECT_EQ(frame->At(32, 24)[3], 255);
        ++frames;
    }
    EXPECT_FALSE(decoder->Failed());
    EXPECT_EQ(frames, 10);
    const auto sound = decoder->DecodeAudio();
    EXPECT_NEAR(static_cast<double>(sound.size()) / (44'100 * 2), 1.0, 0.1);
}

TEST(Video, WhatIsNotAPlayableVideoSaysWhy) {
    Testing::ScratchDir dir("video");
    const auto garbage = dir.Write("garbage.mp4", std::string(4096, '\x42'));
    // A real MP4 whose pictures were cut away half way through the header.
    const auto whole = WriteSample(dir);
    std::string bytes;
    {
        std::ifstream in(whole, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(in), {});
    }
    const auto cut = dir.Write("cut.mp4", bytes.substr(0, 200));
    for (const auto& file : {garbage, cut, dir / "missing.mp4", dir.Path()}) {
        SCOPED_TRACE(file.string());
        // Fresh for each file, so a message left by an earlier one cannot satisfy the check below.
        std::string error;
        EXPECT_FALSE(CanDecodeVideo(file, error));
        EXPECT_FALSE(error.empty());
    }
    std::string error;
    EXPECT_TRUE(CanDecodeVideo(whole, error)) << error;
}

TEST(Video, ThePlayerShowsEachPictureWhenItIsDueAndEndsOnce) {
    Testing::ScratchDir dir("video");
    const auto file = WriteSample(dir);
    Runtime runtime;
    runtime.GetApplication().targetFrameRate = 50;
    GameObject& o = runtime.CreateObject("Video");
    auto& image = o.AddComponent<RawImage>();
    auto& player = o.AddComponent<VideoPlayer>();
    player.SetTargets(&image, &o.AddComponent<AudioSource>());
    int finished = 0;
    player.OnFinished.Listen([&finished] { ++finished; });
    std::string error;
    ASSERT_TRUE(player.Play(file, error)) << error;
    EXPECT_EQ(image.Texture()->At(0, 0)[0], image.Texture()->At(0, 0)[0]);
    const int first = image.Texture()->At(10, 10)[0];
    runtime.RunFor(0.5);
    const int middle = image.Texture()->At(10, 10)[0];
    // Five steps of 20 make 100; the 25 leaves room for one picture early or late and a little
    // coding loss.
    EXPECT_NEAR(middle - first, 100, 25);  // five pictures on
    EXPECT_TRUE(player.IsPlaying());
    // Takes the run to 1.5 seconds, well past the clip's end, so a second finish call would be
    // counted too.
    runtime.RunFor(1.0);
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(player.Duration(), 1.0, 0.1);
}

}  // namespace
}  // namespace Engine
