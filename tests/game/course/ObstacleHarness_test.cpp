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
// A cart 40 ahead of the tee, and a ball thrown right from 2.2 short of it and 7.8 above the
// tee, then slammed, comes down on its roof.
constexpr float kCartAhead = 40.0f;
std::string SlamOntoACart(double teeX, double teeY) {
    return "place-cart 40\nplace-ball " + std::to_string(teeX + kCartAhead - 2.2) + " " +
           std::to_string(teeY + 7.8) + " 30 0\nwait 0.05\ntap\nwait-state Results\nquit\n";
}

struct ObstacleHarnessTest : ::testing::Test {
    Testing::ScratchFolder scratch{"carts"};
    const fs::path& dir = scratch.Path();

    // Plays `script` from a fresh data folder; returns the exit status and the report's text.
    int Run(const std::string& script, std::string& report) {
        return Testing::RunFirstLaunch(scratch, script, 1, report);
    }
};

TEST_F(ObstacleHarnessTest, APlacedCartBlownUpByASlamIsReportedAndRepeatsExactly) {
    std::string first, second;
    ASSERT_EQ(Run(std::string(Testing::kFirstLaunchToSwing) + "quit\n", first), kExitOk) << first;
    const auto tee = nlohmann::json::parse(first)["tee"];
    const double teeX = tee["x"].get<double>();
    const std::string script = kDrive + SlamOntoACart(teeX, tee["y"].get<double>());
    ASSERT_EQ(Run(script, first), kExitOk) << first;
    ASSERT_EQ(Run(script, second), kExitOk);
    EXPECT_EQ(first, second);

    const auto r = nlohmann::json::parse(first);
    const auto& carts = r["carts"];
    ASSERT_GE(carts.size(), 2u) << carts.dump();
    EXPECT_EQ(carts[0]["event"], "spawned");
    EXPECT_NEAR(carts[0]["x"].get<double>(), teeX + kCartAhead, 0.05);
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
