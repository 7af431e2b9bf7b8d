/*
 * Covers sound recording from the command line to the finished file. The first test parses the
 * option with and without its file name; the second records a headless run and opens the result
 * with libsndfile, comparing its length with the report's end time and checking that it is not
 * silent.
 */
#include <gtest/gtest.h>
#include <sndfile.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <vector>

#include "game/app/GameApp.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

TEST(RecordAudioOption, TakesOneFile) {
    struct Case {
        std::vector<std::string> args;
        bool ok;
        std::string file;
    };
    for (const Case& c : {Case{{"--headless", "--record-audio", "round.ogg"}, true, "round.ogg"},
                          Case{{"--headless", "--record-audio"}, false, ""}}) {
        LaunchOptions o;
        std::string error;
        EXPECT_EQ(ParseLaunchOptions(c.args, o, error), c.ok) << c.args.size();
        // After the failed parse the field must still be empty.
        EXPECT_EQ(o.recordAudioFile, c.file);
        if (!c.ok) {
            EXPECT_NE(error.find("--record-audio"), std::string::npos) << error;
        }
    }
}

TEST(RecordAudioRun, AHeadlessRunRecordsItsWholeLengthWithTheMusic) {
    Testing::ScratchFolder scratch{"record-audio"};
    const fs::path& dir = scratch.Path();
    // Music on, as the settings menu stores it.
    scratch.Write("data/prefs.json", R"({"MusicSettings": 1.0})");
    LaunchOptions o = Testing::HeadlessRun(
        1, dir / "data", scratch.Write("menu.txt", "wait-state Menu\nwait 1\nquit\n"),
        dir / "r.json");
    o.recordAudioFile = (dir / "menu.ogg").string();
    ASSERT_EQ(RunGame(o), kExitOk);

    const auto report = nlohmann::json::parse(Testing::ScratchFolder::Read(dir / "r.json"));
    // libsndfile wants the format field zero before a file is opened for reading, which the braces
    // see to.
    SF_INFO info{};
    SNDFILE* sf = sf_open(o.recordAudioFile.c_str(), SFM_READ, &info);
    ASSERT_NE(sf, nullptr);
    // A frame holds one sample per channel, so the buffer needs frames times channels, while the
    // read below counts in frames.
    std::vector<float> samples(static_cast<std::size_t>(info.frames * info.channels));
    sf_readf_float(sf, samples.data(), info.frames);
    sf_close(sf);
    EXPECT_EQ(info.channels, 2);
    // The last frame's sound is mixed at the start of the next one, which never comes.
    const double seconds = static_cast<double>(info.frames) / info.samplerate;
    // Allows a thirtieth of a second for that missing frame, plus a millisecond for rounding.
    EXPECT_NEAR(seconds, report["endTime"].get<double>(), 1.0 / 30.0 + 0.001);
    float peak = 0.0f;
    for (float s : samples)
        peak = std::max(peak, std::fabs(s));
    // Silence of the right length would pass the checks above, so the loudest sample has to rise
    // clearly over zero.
    EXPECT_GT(peak, 0.01f) << "the menu music";
}

}  // namespace
}  // namespace Gorsefield
