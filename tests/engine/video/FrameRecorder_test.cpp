/*
 * Records short videos and reads the files back to check pictures, rate, sound, tags and length.
 * Pictures are pushed with their index and their share of the sound, and Finish then reports what
 * was written. The other tests cover recordings that lose pictures, are cancelled or can't be
 * written, which must leave no file behind.
 */
#include "engine/video/FrameRecorder.h"

#include <gtest/gtest.h>

extern "C" {
#include <libavformat/avformat.h>
}

#include <map>
#include <string>
#include <vector>

#include "engine/support/ScratchDir.h"
#include "engine/video/VideoDecoder.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

// What a player would read of a file: pictures, their rate, the sound and the tags.
struct Probe {
    int pictures = 0;
    double rate = 0.0;
    bool sound = false;
    std::string codec;
    std::map<std::string, std::string> tags;
};

// A file that can't be opened gives an empty Probe, so the caller's checks fail on zero pictures.
Probe ProbeFile(const fs::path& file) {
    Probe p;
    AVFormatContext* format = nullptr;
    if (avformat_open_input(&format, file.c_str(), nullptr, nullptr) < 0) return p;
    avformat_find_stream_info(format, nullptr);
    for (unsigned i = 0; i < format->nb_streams; ++i) {
        const AVStream* s = format->streams[i];
        if (s->codecpar->codec_type == AVMEDIA_TYPE_AUDIO) p.sound = true;
        if (s->codecpar->codec_type != AVMEDIA_TYPE_VIDEO) continue;
        p.rate = av_q2d(s->r_frame_rate);
        p.codec = avcodec_get_name(s->codecpar->codec_id);
        AVPacket* packet = av_packet_alloc();
        while (av_read_frame(format, packet) >= 0) {
            // Packets of sound and pictures come mixed, so only those of this stream are counted,
            // taking one packet as one picture.
            if (packet->stream_index == static_cast<int>(i)) ++p.pictures;
            av_packet_unref(packet);
        }
        av_packet_free(&packet);
    }
    const AVDictionaryEntry* tag = nullptr;
    // Handing the last entry back in makes each call return the next one, until null ends the
    // loop.
    while ((tag = av_dict_get(format->metadata, "", tag, AV_DICT_IGNORE_SUFFIX)))
        p.tags[tag->key] = tag->value;
    avformat_close_input(&format);
    return p;
}

FrameRecorder::Config Small(std::size_t queue = 4) {
    FrameRecorder::Config c;
    c.video = {64, 36, 30, true, 5, VideoWriter::CanEncodeH264()};
    c.queueFrames = queue;
    // Push waits for room in the queue, so a slow encoder can't make a test lose pictures.
    c.waitWhenFull = true;
    return c;
}

TEST(FrameRecorder, RecordsPicturesSoundAndTagsCutToTheLengthAsked) {
    Testing::ScratchDir dir("recorder");
    const fs::path file = dir / "drive.mp4";
    FrameRecorder recorder(file, Small());
    Bitmap frame(128, 72);  // scaled down to the video's size
    // One picture's worth of stereo sound: 44,100 samples a second over 30 pictures is 1470 for
    // each channel.
    const std::vector<float> sound(1470 * 2, 0.25f);
    const auto push = [&](int from, int to) {
        for (int i = from; i < to; ++i) {
            // The red value differs from picture to picture and stays within a byte, since the
            // last one is 39 * 6 = 234.
            frame.Fill(Color::FromBytes(static_cast<std::uint8_t>(i * 6), 90, 40, 255));
            EXPECT_TRUE(recorder.Push(frame, i, sound));
        }
    };
    push(0, 30);
    recorder.SetTag("club_name", "Birch Driver");
    recorder.SetTag("distance_yards", "106.8");
    // Ten more pictures are pushed after the length is set. They are accepted, but the result must
    // still hold 30 pictures and one second of sound.
    recorder.SetLength(30, 44'100);
    push(30, 40);
    // Nothing is in place until the file is whole.
    EXPECT_FALSE(fs::exists(file));
    const FrameRecorder::Result result = recorder.Finish();
    ASSERT_TRUE(result.ok) << result.error;
    EXPECT_EQ(result.frames, 30);
    EXPECT_EQ(result.samples, 44'100);
    EXPECT_EQ(result.dropped, 0);
    Probe p = ProbeFile(file);
    EXPECT_EQ(p.pictures, 30);
    EXPECT_DOUBLE_EQ(p.rate, 30.0);
    EXPECT_TRUE(p.sound);
    EXPECT_EQ(p.tags["club_name"], "Birch Driver");
    EXPECT_EQ(p.tags["distance_yards"], "106.8");
    if (VideoWriter::CanEncodeH264()) {
        EXPECT_EQ(p.codec, "h264");
    }
    std::string error;
    auto decoder = VideoDecoder::Open(file, error);
    ASSERT_TRUE(decoder) << error;
    // Thirty pictures at 30 a second last one second; the check allows one picture and 0.03
    // seconds either way.
    EXPECT_NEAR(decoder->Duration(), 1.0, 1.0 / 30 + 0.03);
}

// Without room the picture is dropped and counted, never waited for; its slot stays empty,
// so the pictures after it keep their time.
TEST(FrameRecorder, PicturesWithoutRoomAreDroppedAndCounted) {
    Testing::ScratchDir dir("recorder");
    // A queue of 0 never has room, so every Push fails no matter how fast the encoder runs.
    FrameRecorder::Config config = Small(0);
    config.waitWhenFull = false;
    FrameRecorder none(dir / "none.mp4", config);
    const Bitmap frame(64, 36);
    for (int i = 0; i < 5; ++i)
        EXPECT_FALSE(none.Push(frame, i, {}));
    EXPECT_EQ(none.Dropped(), 5);
    const FrameRecorder::Result result = none.Finish();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.dropped, 5);
    EXPECT_FALSE(fs::exists(dir / "none.mp4"));
    // The folder must be empty, so a partly written file under another name would fail the test
    // too.
    EXPECT_TRUE(fs::is_empty(dir.Path()));
}

TEST(FrameRecorder, CancelledOrUnwritableRecordingsLeaveNothing) {
    Testing::ScratchDir dir("recorder");
    {
        FrameRecorder recorder(dir / "cancelled.mp4", Small());
        const Bitmap frame(64, 36);
        for (int i = 0; i < 10; ++i)
            recorder.Push(frame, i, {});
        recorder.Cancel();
        EXPECT_FALSE(recorder.Push(frame, 10, {}));
    }
    {
        // The inner block ends the recorder's life before the folder is checked.
        FrameRecorder dropped(dir / "dropped.mp4", Small());
        dropped.Push(Bitmap(64, 36), 0, {});
    }  // going away unfinished cancels
    EXPECT_TRUE(fs::is_empty(dir.Path()));
    // The missing folder is no error for the constructor or Push to report here; the test reads it
    // from the result of Finish.
    FrameRecorder nowhere(dir / "missing" / "x.mp4", Small());
    nowhere.Push(Bitmap(64, 36), 0, {});
    const FrameRecorder::Result result = nowhere.Finish();
    EXPECT_FALSE(result.ok);
    EXPECT_FALSE(result.error.empty());
}

}  // namespace
}  // namespace Engine
