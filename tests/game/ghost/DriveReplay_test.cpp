#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <string>

#include "game/app/GameApp.h"
#include "game/ghost/DriveRecord.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

// A first launch played with inputs only (a pad press for play, taps for the meter and a slam),
// since a script's "press" reaches a button without any input a record could keep.
std::string Drive(double meterWait, double slamWait) {
    return "wait-state Menu\nwait 0.5\nkey Escape\nwait 0.5\npad a\nwait-state Swing\nwait " +
           std::to_string(meterWait) + "\ntap\nwait-state Ball\nwait " + std::to_string(slamWait) +
           "\ntap\nwait-state Results\nwait 1\nquit\n";
}

struct DriveReplayTest : ::testing::Test {
    Testing::ScratchFolder scratch{"drive-replay"};

    nlohmann::json Report(const fs::path& file) {
        return nlohmann::json::parse(Testing::ScratchFolder::Read(file));
    }
    // Plays `script` in the data folder `data` and returns its report.
    nlohmann::json Play(const std::string& name, const std::string& script, const fs::path& data,
                        std::uint64_t seed) {
        const LaunchOptions o = Testing::HeadlessRun(
            seed, data, scratch.Write(name + ".txt", script), scratch.Path() / (name + ".json"));
        EXPECT_EQ(RunGame(o), kExitOk);
        return Report(o.reportFile);
    }
    int Replay(const fs::path& record, const fs::path& report) {
        LaunchOptions o;
        o.headless = true;
        o.replayFile = record.string();
        o.reportFile = report.string();
        return RunGame(o);
    }
};

TEST_F(DriveReplayTest, ARecordedDriveReplaysToTheSameDistanceOutcomeAndCoins) {
    const fs::path data = scratch.Path() / "data";
    const nlohmann::json played = Play("drive", Drive(1.3, 3.0), data, 5);
    const fs::path record = data / "Drives" / "last.json";
    ASSERT_TRUE(fs::exists(record));

    ASSERT_EQ(Replay(record, scratch.Path() / "replay.json"), kExitOk);
    const nlohmann::json replayed = Report(scratch.Path() / "replay.json");
    ASSERT_FALSE(played["ball"].empty());
    EXPECT_EQ(replayed["ball"].back()["yards"], played["ball"].back()["yards"]);
    EXPECT_EQ(replayed["ball"].back()["outcome"], played["ball"].back()["outcome"]);
    EXPECT_EQ(replayed["results"].back()["total"], played["results"].back()["total"]);
    EXPECT_EQ(replayed["meterStops"], played["meterStops"]);

    // The replay ran in a scratch folder: the player's records are as the drive left them.
    std::string error;
    const auto kept = LoadDriveRecord(record, error);
    ASSERT_TRUE(kept) << error;
    EXPECT_FLOAT_EQ(kept->yards, played["ball"].back()["yards"].get<float>());
    EXPECT_EQ(kept->coins, played["results"].back()["total"].get<int>());
    EXPECT_FALSE(kept->path.empty());
}

// The course spawns follow the view, so the same seed and inputs drive differently in another
// window shape; the record keeps the shape and the replay runs at it.
TEST_F(DriveReplayTest, ADriveReplaysAtTheViewShapeItWasPlayedIn) {
    // A screenshot makes the headless run draw, so the view takes the asked size.
    std::string script = Drive(1.3, 3.0);
    script.insert(script.rfind("quit"),
                  "screenshot " + (scratch.Path() / "shot.png").string() + "\n");
    std::map<int, float> yards;
    for (const int width : {960, 1680}) {
        SCOPED_TRACE(width);
        const fs::path data = scratch.Path() / ("data" + std::to_string(width));
        LaunchOptions o = Testing::HeadlessRun(5, data, scratch.Write("wide.txt", script),
                                               scratch.Path() / "wide.json");
        o.width = width;
        o.height = 720;
        ASSERT_EQ(RunGame(o), kExitOk);
        std::string error;
        const auto record = LoadDriveRecord(data / "Drives" / "last.json", error);
        ASSERT_TRUE(record) << error;
        EXPECT_EQ(record->width, width);
        yards[width] = record->yards;
        EXPECT_EQ(Replay(data / "Drives" / "last.json", scratch.Path() / "replay.json"), kExitOk);
    }
    EXPECT_NE(yards[960], yards[1680]);
}

TEST_F(DriveReplayTest, ARecordThatNoLongerMatchesItsInputsFailsTheReplay) {
    const fs::path data = scratch.Path() / "data";
    Play("drive", Drive(1.3, 3.0), data, 5);
    std::string error;
    auto record = LoadDriveRecord(data / "Drives" / "last.json", error);
    ASSERT_TRUE(record) << error;
    record->coins += 1;  // a result the inputs cannot give
    const fs::path changed = scratch.Path() / "changed.json";
    ASSERT_TRUE(SaveDriveRecord(*record, changed, error)) << error;
    EXPECT_EQ(Replay(changed, scratch.Path() / "replay.json"), kExitScriptFailed);
}

TEST_F(DriveReplayTest, RecordsFromAnotherBuildOrBrokenAreRefusedWithAReason) {
    DriveRecord r;
    r.build = RecordBuild();
    r.width = 1280;
    r.height = 720;
    r.outcome = "normal";
    const std::string good = WriteDriveRecord(r);
    std::string error;
    ASSERT_TRUE(ReadDriveRecord(good, error)) << error;

    struct Case {
        const char* name;
        std::string text;
        const char* reason;
    };
    std::string otherBuild = good;
    otherBuild.replace(otherBuild.find(RecordBuild()), RecordBuild().size(), "0.9.0/record-1");
    std::string noSize = good;
    noSize.replace(noSize.find("\"width\": 1280"), 13, "\"width\": 0");
    const Case cases[] = {
        {"another build", otherBuild, "recorded by build 0.9.0/record-1, this is build"},
        {"not json", "{", "not a drive record"},
        {"a field missing", "{\"build\": \"" + RecordBuild() + "\"}", "missing or malformed"},
        {"no view size", noSize, "without the view's size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        error.clear();
        EXPECT_FALSE(ReadDriveRecord(c.text, error));
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }

    // The game refuses it at the command line, before anything runs.
    const fs::path file = scratch.Write("old.json", otherBuild);
    EXPECT_EQ(Replay(file, scratch.Path() / "r.json"), kExitBadInput);
}

TEST_F(DriveReplayTest, OnlyALongerDriveReplacesTheBest) {
    const fs::path data = scratch.Path() / "data";
    const nlohmann::json first = Play("first", Drive(1.3, 3.0), data, 5);
    std::string error;
    const auto best = LoadDriveRecord(data / "Drives" / "best.json", error);
    ASSERT_TRUE(best) << error;
    // A second launch: no how-to, and a slam at once ends the drive short.
    const std::string again =
        "wait-state Menu\nwait 1\npad a\nwait-state Swing\nwait 1.3\ntap\nwait-state Ball\nwait "
        "0.3\ntap\nwait-state Results\nwait 1\nquit\n";
    const nlohmann::json second = Play("second", again, data, 6);
    ASSERT_FALSE(second["ball"].empty());
    const float firstYards = first["ball"].back()["yards"].get<float>();
    const float secondYards = second["ball"].back()["yards"].get<float>();
    const auto after = LoadDriveRecord(data / "Drives" / "best.json", error);
    ASSERT_TRUE(after) << error;
    EXPECT_FLOAT_EQ(after->yards, std::max(firstYards, secondYards));
    const auto last = LoadDriveRecord(data / "Drives" / "last.json", error);
    ASSERT_TRUE(last) << error;
    EXPECT_FLOAT_EQ(last->yards, secondYards);
}

}  // namespace
}  // namespace Gorsefield
