#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "game/app/GameApp.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

// Once the flight is under way every piece comes from a pool: nothing is made or freed.
TEST(FlightObjects, ALongFlightAfterWarmUpCreatesAndDestroysNothing) {
    Testing::ScratchFolder scratch("flight-objects");
    const LaunchOptions o = Testing::HeadlessRun(
        1, scratch.Path() / "data",
        scratch.Write("drive.txt", std::string(Testing::kFirstLaunchToSwing) +
                                       "wait 1.3\ntap\n"
                                       "wait-state Ball\nwait 3\ncensus\nwait 6\ncensus\nquit\n"),
        scratch.Path() / "report.json");
    ASSERT_EQ(RunGame(o), kExitOk);
    const auto report = nlohmann::json::parse(Testing::ScratchFolder::Read(o.reportFile));
    const auto& census = report["census"];
    ASSERT_EQ(census.size(), 2u);
    EXPECT_EQ(census[0]["created"], census[1]["created"]);
    EXPECT_EQ(census[0]["destroyed"], census[1]["destroyed"]);
    // The ball had not stopped by the second count, so the counts span a flight.
    EXPECT_EQ(report["states"].back()["to"], "Ball");
    EXPECT_TRUE(!report.contains("ball") || report["ball"].empty());
}

}  // namespace
}  // namespace Gorsefield
