#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>

#include "game/ghost/DriveRecord.h"
#include "game/support/ScratchFolder.h"
#include "game/swing/PowerFormulas.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

// Two drives of a first launch: the needle stopped by a tap after the same wait, then stopped
// 0.05 of the arc off its target, outside the usual perfect window and inside the assisted one.
constexpr const char* kTwoDrives =
    "wait 1.3\ntap\nwait-state Results\nwait 1.5\npress ReplayButton\nwait-state Swing\n"
    "stop-meter 0.05\nwait-state Results\nwait 1\nquit\n";
// A later launch that turns assist mode off in the settings, then drives once.
constexpr const char* kAssistOffThenDrive =
    "wait-state Menu\nwait 1\npress SettingsButton\nwait 0.5\npress AssistButton\nwait 0.3\n"
    "key Escape\nwait 0.5\npress PlayButton\nwait-state Swing\nwait 1.3\ntap\n"
    "wait-state Results\nwait 1\nquit\n";
constexpr double kFrame = 1.0 / 30.0;  // the simulated clock's frame

nlohmann::json Play(Testing::ScratchFolder& scratch, const fs::path& data, const char* name,
                    const std::string& script) {
    const LaunchOptions o =
        Testing::HeadlessRun(3, data, scratch.Write(std::string(name) + ".txt", script),
                             scratch.Path() / (std::string(name) + ".json"));
    EXPECT_EQ(RunGame(o), kExitOk) << name;
    return nlohmann::json::parse(Testing::ScratchFolder::Read(o.reportFile));
}

// The best drive's record in the data folder `data`, assisted ones apart.
fs::path Best(const fs::path& data, bool assisted) {
    return data / "Drives" / (assisted ? "best-assisted.json" : "best.json");
}

float RecordedYards(const fs::path& file) {
    std::string error;
    const auto record = LoadDriveRecord(file, error);
    EXPECT_TRUE(record) << error;
    return record ? record->yards : -1.0f;
}

// The same first launch played with assist mode on and off, then the assisted player's next
// launch switching it off in the settings: the needle, the perfect window, the results'
// caption, the best drives and the ghost each follow the switch.
TEST(AssistScenario, AnAssistedDriveThroughTheWholeGameAndTheBestKeptApart) {
    Testing::ScratchFolder scratch{"assist-scenario"};
    const fs::path assistedData = scratch.Path() / "assisted";
    const fs::path usualData = scratch.Path() / "usual";
    scratch.Write("assisted/prefs.json", "{\"AssistMode\": 1}");
    scratch.Write("usual/prefs.json", "{\"AssistMode\": 0}");
    const std::string script = std::string(Testing::kFirstLaunchToSwing) + kTwoDrives;
    const nlohmann::json assisted = Play(scratch, assistedData, "assisted", script);
    const nlohmann::json usual = Play(scratch, usualData, "usual", script);
    ASSERT_EQ(assisted["meterStops"].size(), 2u);
    ASSERT_EQ(usual["meterStops"].size(), 2u);
    ASSERT_EQ(assisted["ball"].size(), 2u);

    // The needle sweeps at half speed: tapped at the same moment, each needle stands where a
    // sweep at its own speed puts it, the assisted one at half the usual speed.
    const nlohmann::json& a = assisted["meterStops"][0];
    const nlohmann::json& u = usual["meterStops"][0];
    ASSERT_EQ(a["time"], u["time"]);
    const double speed = u["speed"].get<double>();
    EXPECT_DOUBLE_EQ(a["speed"].get<double>(), speed / 2.0);
    // The needle moved last in the frame of the tap or the one before.
    const double tapped = u["time"].get<double>();
    double moved = tapped;
    if (std::fabs(PowerFormulas::NeedleValue(moved, static_cast<float>(speed)) -
                  u["stopValue"].get<double>()) > 1e-3)
        moved -= kFrame;
    EXPECT_NEAR(PowerFormulas::NeedleValue(moved, static_cast<float>(speed)),
                u["stopValue"].get<double>(), 1e-3);
    EXPECT_NEAR(PowerFormulas::NeedleValue(moved, static_cast<float>(speed / 2.0)),
                a["stopValue"].get<double>(), 1e-3);
    EXPECT_GT(std::fabs(a["stopValue"].get<double>() - u["stopValue"].get<double>()), 0.05);

    // The perfect window is twice as wide: 0.05 off is perfect only when assisted.
    EXPECT_TRUE(assisted["meterStops"][1]["perfect"].get<bool>());
    EXPECT_FALSE(usual["meterStops"][1]["perfect"].get<bool>());

    for (const auto& results : assisted["results"])
        EXPECT_EQ(results["caption"], "Distance (assisted)");
    for (const auto& results : usual["results"])
        EXPECT_EQ(results["caption"], "Distance");

    // Assisted drives are their own best, never the profile's longest drive, and the second
    // assisted flight races the first assisted drive.
    EXPECT_EQ(assisted["profile"]["longest_drive"].get<double>(), 0.0);
    EXPECT_FALSE(fs::exists(Best(assistedData, false)));
    EXPECT_FALSE(fs::exists(Best(usualData, true)));
    const float assistedBest = RecordedYards(Best(assistedData, true));
    EXPECT_FLOAT_EQ(assistedBest, std::max(assisted["ball"][0]["yards"].get<float>(),
                                           assisted["ball"][1]["yards"].get<float>()));
    ASSERT_EQ(assisted["ghosts"].size(), 1u);
    EXPECT_TRUE(assisted["ghosts"][0]["assisted"].get<bool>());
    EXPECT_EQ(assisted["ghosts"][0]["yards"], assisted["ball"][0]["yards"]);
    ASSERT_EQ(usual["ghosts"].size(), 1u);
    EXPECT_FALSE(usual["ghosts"][0]["assisted"].get<bool>());

    // Switched off, the next drive has no unassisted best to race and becomes it; the assisted
    // best stays as it was.
    const nlohmann::json after = Play(scratch, assistedData, "after", kAssistOffThenDrive);
    ASSERT_EQ(after["ball"].size(), 1u);
    EXPECT_EQ(after["settings"]["changes"][0]["change"], "assist");
    EXPECT_EQ(after["results"][0]["caption"], "Distance");
    EXPECT_TRUE(after["ghosts"].empty());
    EXPECT_FLOAT_EQ(RecordedYards(Best(assistedData, false)),
                    after["ball"][0]["yards"].get<float>());
    EXPECT_FLOAT_EQ(RecordedYards(Best(assistedData, true)), assistedBest);
    EXPECT_NEAR(after["profile"]["longest_drive"].get<double>(),
                after["ball"][0]["distance"].get<double>(), 0.05);
}

}  // namespace
}  // namespace Gorsefield
