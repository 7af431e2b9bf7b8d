#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

// One starter drive with the meter stopped `error` off its target, assist mode on or off.
nlohmann::json Drive(Testing::ScratchFolder& scratch, bool assisted, double error) {
    const std::string script = std::string(Testing::kFirstLaunchToSwing) + "stop-meter " +
                               std::to_string(error) + "\nwait-state Results\nwait 1\nquit\n";
    const Testing::DataFiles prefs{
        {"prefs.json", std::string("{\"AssistMode\": ") + (assisted ? "1" : "0") + "}"}};
    std::string report;
    EXPECT_EQ(Testing::RunFirstLaunch(scratch, script, 3, report, prefs), kExitOk);
    return nlohmann::json::parse(report);
}

TEST(AssistMode, WidensThePerfectWindowAndKeepsTheDriveOutOfTheBest) {
    Testing::ScratchFolder scratch{"assist-mode"};
    struct Case {
        bool assisted;
        double error;
        bool perfect;
    };
    // The perfect window is 0.03 of the arc either side, 0.06 assisted.
    for (const Case c : {Case{false, 0.02, true}, Case{false, 0.05, false}, Case{true, 0.05, true},
                         Case{true, -0.055, true}, Case{true, 0.07, false}}) {
        SCOPED_TRACE(std::to_string(c.assisted) + " " + std::to_string(c.error));
        const nlohmann::json r = Drive(scratch, c.assisted, c.error);
        ASSERT_EQ(r["meterStops"].size(), 1u);
        EXPECT_EQ(r["meterStops"][0]["perfect"], c.perfect);
        ASSERT_FALSE(r["ball"].empty());
        // Only an unassisted drive sets the profile's longest drive.
        const double longest = r["profile"]["longest_drive"].get<double>();
        if (c.assisted)
            EXPECT_EQ(longest, 0.0);
        else
            EXPECT_GT(longest, 0.0);
    }
}

}  // namespace
}  // namespace Gorsefield
