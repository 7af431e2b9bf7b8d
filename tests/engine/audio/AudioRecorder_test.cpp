/*
 * Records the mix of the loopback audio device to Ogg files and checks the result by decoding it
 * again with libsndfile. RecordTone plays a fixed script of quiet, tone and quiet in a Runtime of
 * its own; the tests then look at loudness over time, length, exact bytes and what is left in the
 * folder. A last test covers recordings that cannot start. Every test works in a scratch folder
 * that the fixture empties before and removes after it.
 */
#include "engine/audio/AudioRecorder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/support/LogCapture.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

constexpr int kFrameRate = 50;
constexpr int kSampleRate = 44100;

// A mono 440 Hz sine with a peak of 16000 out of 32767, about 0.49 of full scale, which leaves
// ample room above the 0.2 that counts as sounding below.
std::vector<std::int16_t> Tone(double seconds) {
    std::vector<std::int16_t> s(static_cast<std::size_t>(seconds * kSampleRate));
    for (std::size_t i = 0; i < s.size(); ++i)
        s[i] = static_cast<std::int16_t>(
            std::nearbyint(16000.0 * std::sin(2.0 * 3.14159265358979 * 440.0 * i / kSampleRate)));
    return s;
}

struct Decoded {
    int rate = 0, channels = 0;
    std::vector<float> samples;  // interleaved
    // Loudest sample between two times.
    float Peak(double from, double to) const {
        // Two samples make a frame, so this holds for stereo only; the recording test checks the
        // channel count separately.
        const auto frames = samples.size() / 2;
        // Both ends are clamped to the recording. A range past its end is empty and gives 0, as
        // does a file that failed to decode.
        const auto a = std::min(frames, static_cast<std::size_t>(from * rate));
        const auto b = std::min(frames, static_cast<std::size_t>(to * rate));
        float p = 0.0f;
        for (std::size_t i = a * 2; i < b * 2; ++i)
            p = std::max(p, std::fabs(samples[i]));
        return p;
    }
};

Decoded Decode(const fs::path& file) {
    Decoded d;
    // libsndfile expects the format field to be zero when a file is opened for reading.
    SF_INFO info{};
    SNDFILE* sf = sf_open(file.c_str(), SFM_READ, &info);
    // A file that cannot be opened gives rate 0 and no samples, which the callers' checks then
    // report.
    if (!sf) return d;
    d.rate = info.samplerate;
    d.channels = info.channels;
    d.samples.resize(static_cast<std::size_t>(info.frames * info.channels));
    // Cuts the buffer down to the frames really decoded, in case there are fewer than the header
    // promised.
    d.samples.resize(static_cast<std::size_t>(sf_readf_float(sf, d.samples.data(), info.frames) *
                                              info.channels));
    sf_close(sf);
    return d;
}

// The raw contents of a file; a missing file gives an empty string, so callers must rule that out
// before comparing.
std::string Bytes(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

using Testing::LogCapture;

struct AudioRecorderTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() /
                   ("audio-recorder-" +
                    std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    void SetUp() override {
        // Clears what an interrupted earlier run may have left, since tests count the entries in
        // this folder.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Half a second of quiet, a 0.5 s tone, then a second of quiet: 2 s recorded.
    std::int64_t RecordTone(const fs::path& file) {
        Runtime r;
        r.GetApplication().targetFrameRate = kFrameRate;
        auto& source = r.CreateObject("Speaker").AddComponent<AudioSource>();
        source.SetClip(AudioClip::FromSamples("tone", kSampleRate, 1, Tone(0.5)));
        auto& audio = r.GetSubsystem<AudioSystem>();
        r.Step();
        EXPECT_TRUE(audio.StartRecording(file));
        r.RunFor(0.5);
        source.Play();
        // Covers the 0.5 s tone and the second of quiet after it.
        r.RunFor(1.5);
        EXPECT_FALSE(fs::exists(file)) << "the file appears only when finished";
        EXPECT_TRUE(audio.StopRecording());
        EXPECT_FALSE(audio.IsRecording());
        // 2 s at 44100 are 88200 sample frames, the length a recording should have.
        return std::llround(2.0 * kSampleRate);
    }
};

TEST_F(AudioRecorderTest, RecordsWhatTheLoopbackDeviceMixed) {
    // The folder "sub" does not exist yet, so starting the recording has to create it.
    const fs::path file = dir / "sub" / "round.ogg";
    const std::int64_t frames = RecordTone(file);
    const Decoded d = Decode(file);
    EXPECT_EQ(d.rate, kSampleRate);
    EXPECT_EQ(d.channels, 2);
    // 64 sample frames are about 1.5 ms of leeway.
    EXPECT_NEAR(static_cast<double>(d.samples.size() / 2), static_cast<double>(frames), 64.0);
    // The ranges stay at least 0.05 s away from the tone's start at 0.5 s and its end at 1.0 s, so
    // lossy coding around the edges does not matter.
    EXPECT_LT(d.Peak(0.0, 0.45), 0.01f) << "nothing played yet";
    EXPECT_GT(d.Peak(0.55, 0.95), 0.2f) << "the tone";
    EXPECT_LT(d.Peak(1.1, 2.0), 0.01f) << "the tone is over";
    // Nothing but the recording is left in the folder.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir / "sub"), fs::directory_iterator()), 1);
}

TEST_F(AudioRecorderTest, TheSameRunGivesTheSameBytes) {
    RecordTone(dir / "a.ogg");
    RecordTone(dir / "b.ogg");
    const std::string a = Bytes(dir / "a.ogg");
    // Without this, two missing recordings would compare as equal.
    ASSERT_FALSE(a.empty());
    // Compared inside EXPECT_TRUE so that a mismatch does not print two whole binary files.
    EXPECT_TRUE(a == Bytes(dir / "b.ogg"));
}

TEST_F(AudioRecorderTest, WithoutALoopbackDeviceOrAWritableFolderNothingIsWritten) {
    // A path below a regular file can never be created, which makes the second case fail at the
    // folder.
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    struct Case {
        const char* what;
        AudioDevice::Kind kind;
        fs::path file;
    };
    for (const Case& c :
         {Case{"no loopback", AudioDevice::Kind::None, dir / "silent.ogg"},
          Case{"unwritable", AudioDevice::Kind::Loopback, dir / "blocker" / "round.ogg"}}) {
        LogCapture log;
        Runtime r;
        auto owned = std::make_unique<AudioSystem>(r, c.kind);
        // Taken before the move below; the object itself stays where it is, so the reference
        // remains valid.
        AudioSystem& audio = *owned;
        r.AddSubsystem(std::move(owned));
        EXPECT_FALSE(audio.StartRecording(c.file)) << c.what;
        EXPECT_FALSE(audio.IsRecording()) << c.what;
        // Frames after a refused start must neither write a file nor add to the log.
        r.RunFor(0.2);
        EXPECT_FALSE(audio.StopRecording()) << c.what;
        // One line for the whole case: the refused start is logged, the stop without a recording
        // is not. An ASSERT, since the line is indexed next.
        ASSERT_EQ(log.lines.size(), 1u) << c.what;
        EXPECT_NE(log.lines[0].find(c.file.string()), std::string::npos) << log.lines[0];
        EXPECT_FALSE(fs::exists(c.file)) << c.what;
    }
    // Also catches partly written files under other names.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1)
        << "only the blocker";
}

}  // namespace
}  // namespace Engine
