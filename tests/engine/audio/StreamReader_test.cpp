/*
 * Checks that a sound file read in pieces gives the same samples as one decode of the whole file,
 * across loops, the end of the file, rewinds and a missing file. SetUp writes a tone and decodes
 * it back through libsndfile into whole, which the tests use as the expected result. ReadAll then
 * pulls from a reader in steps of a chosen size, and the output is compared sample by sample.
 */
#include "engine/audio/StreamReader.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <vector>

#include "engine/support/LogCapture.h"
#include "engine/support/ScratchDir.h"
#include "engine/support/SoundFile.h"

namespace Engine {
namespace {

constexpr int kSampleRate = 22050;

struct StreamReaderTest : ::testing::Test {
    Testing::ScratchDir scratch{"stream-reader"};
    std::filesystem::path file = scratch.Path() / "tune.ogg";
    // Vorbis is lossy, so the expected samples must come from decoding the file, not from the tone
    // that was written.
    std::vector<std::int16_t> whole;  // the file decoded in one read

    void SetUp() override {
        std::vector<std::int16_t> tone(static_cast<std::size_t>(0.6 * kSampleRate));
        // The amplitude climbs from 8000 to nearly 16000 over the file, so a piece read from the
        // wrong place differs even where the sine's phase is alike.
        for (std::size_t i = 0; i < tone.size(); ++i)
            tone[i] = static_cast<std::int16_t>(
                std::nearbyint(8000.0 * std::sin(static_cast<double>(i) * 0.05) *
                               (1.0 + static_cast<double>(i) / static_cast<double>(tone.size()))));
        Write(tone);
    }

    void Write(const std::vector<std::int16_t>& samples) {
        const char* error = "";
        ASSERT_TRUE(::Testing::WriteMonoSound(file, SF_FORMAT_OGG | SF_FORMAT_VORBIS, kSampleRate,
                                              samples, &error))
            << error;
        SF_INFO info{};
        SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
        ASSERT_NE(f, nullptr);
        whole.assign(static_cast<std::size_t>(info.frames), 0);
        // The frame count in the header only sizes the buffer; the second resize cuts it to what
        // was really read.
        whole.resize(static_cast<std::size_t>(sf_readf_short(f, whole.data(), info.frames)));
        sf_close(f);
    }

    // Small pieces and a short lead, so a few reads cross pieces, passes and a full queue.
    StreamReader::Config Small() const { return {.pieceFrames = 1000, .aheadFrames = 2500}; }

    // Collects up to frames samples: 1234 in steps of 100 is twelve full reads and one of 34. The
    // file is mono, so frames and samples count the same. The step must be above zero, or nothing
    // could be read.
    static std::vector<std::int16_t> ReadAll(StreamReader& reader, std::size_t frames,
                                             std::size_t step, bool loop) {
        std::vector<std::int16_t> out;
        std::vector<std::int16_t> buffer(step);
        while (out.size() < frames) {
            const std::size_t got =
                reader.Read(buffer.data(), std::min(step, frames - out.size()), loop);
            // Zero means the file has ended without looping or can't be read; stopping here keeps
            // the loop finite, and the short result fails the caller's comparison.
            if (got == 0) break;
            out.insert(out.end(), buffer.begin(),
                       buffer.begin() + static_cast<std::ptrdiff_t>(got));
        }
        return out;
    }
};

// Whatever the read sizes, a loop is the file's samples pass after pass with no seam, and the
// same as one whole read of the file.
TEST_F(StreamReaderTest, LoopsAreTheWholeFileAgainAndAgainWhateverTheReadSizes) {
    std::vector<std::int16_t> threePasses;
    for (int pass = 0; pass < 3; ++pass)
        threePasses.insert(threePasses.end(), whole.begin(), whole.end());
    // With pieces of 1000 frames, 777 drifts across the piece borders and 1000 matches them, while
    // a read of the whole file asks for far more than the 2500 frames kept ahead.
    for (std::size_t step : {std::size_t{1}, std::size_t{777}, std::size_t{1000}, whole.size()}) {
        StreamReader reader(file, 1, kSampleRate, Small());
        EXPECT_EQ(ReadAll(reader, threePasses.size(), step, true), threePasses)
            << "reads of " << step;
    }
}

TEST_F(StreamReaderTest, WithoutLoopItEndsWithTheFileAndALoopingReadGoesOnFromTheStart) {
    StreamReader reader(file, 1, kSampleRate, Small());
    std::vector<std::int16_t> buffer(whole.size() + 500);
    // The buffer has room for 500 more samples than the file holds, so the read must come back
    // short instead of wrapping round.
    ASSERT_EQ(reader.Read(buffer.data(), buffer.size(), false), whole.size());
    EXPECT_EQ(reader.Read(buffer.data(), 10, false), 0u);
    // Looping is chosen per read, so a reader already stopped at the end can still be carried on
    // from the first sample.
    ASSERT_EQ(reader.Read(buffer.data(), 10, true), 10u);
    EXPECT_EQ(std::vector<std::int16_t>(buffer.begin(), buffer.begin() + 10),
              std::vector<std::int16_t>(whole.begin(), whole.begin() + 10));
}

TEST_F(StreamReaderTest, RewindStartsAgainFromTheFirstSample) {
    struct Case {
        std::size_t readBefore;
        bool loop;
    };
    // Untouched, mid-file, stopped at the end, and one pass and a bit into the loop.
    for (const Case c : {Case{0, false}, Case{1234, false}, Case{whole.size(), false},
                         Case{whole.size() + 300, true}}) {
        StreamReader reader(file, 1, kSampleRate, Small());
        // For the untouched case this makes no read at all, so Rewind meets a reader that has not
        // been used.
        ReadAll(reader, c.readBefore, 100, c.loop);
        reader.Rewind();
        EXPECT_EQ(ReadAll(reader, whole.size(), 333, false), whole)
            << "rewound after " << c.readBefore;
    }
}

TEST_F(StreamReaderTest, AMissingFileReadsNothingSaysSoOnceAndReadsAgainAfterARewind) {
    const std::vector<std::int16_t> kept = whole;
    std::filesystem::rename(file, scratch.Path() / "away.ogg");
    // The capture starts before the reader is built, so a message logged during construction would
    // count as well.
    Testing::LogCapture log;
    StreamReader reader(file, 1, kSampleRate, Small());
    std::vector<std::int16_t> buffer(100);
    // Even a looping read has to give up with zero here, since there are no samples to repeat.
    EXPECT_EQ(reader.Read(buffer.data(), buffer.size(), true), 0u);
    EXPECT_EQ(reader.Read(buffer.data(), buffer.size(), true), 0u);
    EXPECT_EQ(log.Count("tune.ogg"), 1);

    std::filesystem::rename(scratch.Path() / "away.ogg", file);
    // Putting the file back is followed by a rewind before reading, and the full comparison shows
    // that the earlier failure left nothing behind.
    reader.Rewind();
    EXPECT_EQ(ReadAll(reader, kept.size(), 400, false), kept);
}

}  // namespace
}  // namespace Engine
