// Carts through the whole game: the place-cart command, a slam that blows a cart up, and the
// report's "carts" section, repeated exactly.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "game/app/GameApp.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

// A first launch to the swing, and one tap on the starting club.
const std::string kDrive =
    std::string(Testing::kFirstLaunchToSwing) + "wait 1.3\ntap\nwait-state Ball\nwait 0.3\n";
// The tee is at x -13.8: a cart 40 ahead stands at 26.2, and a ball thrown right from 24 and
// slammed comes down on its roof.
constexpr const char* kSlamOntoACart =
    "place-cart 40\nplace-ball 24 -2 30 0\nwait 0.05\ntap\nwait-state Results\nquit\n";

struct ObstacleHarnessTest : ::testing::Test {
    Testing::ScratchFolder scratch{"carts"};
    const fs::path& dir = scratch.Path();

    // Plays `script` from a fresh data folder; returns the exit status and the report's text.
    int Run(const std::string& script, std::string& report) {
        return Testing::RunFirstLaunch(scratch, script, 1, report);
    }
};

TEST_F(ObstacleHarnessTest, APlacedCartBlownUpByASlamIsReportedAndRepeatsExactly) {
    const std::string script = std::string(kDrive) + kSlamOntoACart;
    std::string first, second;
    ASSERT_EQ(Run(script, first), kExitOk) << first;
    ASSERT_EQ(Run(script, second), kExitOk);
    EXPECT_EQ(first, second);

    const auto r = nlohmann::json::parse(first);
    const auto& carts = r["carts"];
    ASSERT_GE(carts.size(), 2u) << carts.dump();
    EXPECT_EQ(carts[0]["event"], "spawned");
    EXPECT_NEAR(carts[0]["x"].get<double>(), 26.2, 0.05);
    EXPECT_EQ(carts[1]["event"], "exploded");
    EXPECT_GT(carts[1]["time"].get<double>(), carts[0]["time"].get<double>());
    // Thrown on past where it blew up.
    EXPECT_GT(r["ball"][0]["distance"].get<double>(), 45.0 * 1.09361);
}

TEST_F(ObstacleHarnessTest, PlaceCartWantsOneNumber) {
    std::string report;
    for (const char* line : {"place-cart", "place-cart far", "place-cart 10 20", "place-cart nan"})
        EXPECT_EQ(Run(std::string(line) + "\nquit\n", report), kExitBadInput) << line;
}

}  // namespace
}  // namespace Gorsefield
