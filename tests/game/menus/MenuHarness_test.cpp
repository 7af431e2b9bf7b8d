#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "game/app/GameApp.h"
#include "game/support/ScratchFolder.h"

namespace Gorsefield {
namespace {

namespace fs = std::filesystem;

// A scripted run of the game program, the way QA drives it.
struct MenuHarnessTest : ::testing::Test {
    fs::path dir = fs::temp_directory_path() / "gorsefield-menu-harness";
    void SetUp() override {
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    nlohmann::json Run(const std::string& script) {
        std::ofstream(dir / "script.txt") << script;
        EXPECT_EQ(
            RunGame(Testing::HeadlessRun(1, dir / "data", dir / "script.txt", dir / "report.json")),
            kExitOk);
        std::ifstream in(dir / "report.json");
        return nlohmann::json::parse(in);
    }
    static std::vector<std::string> Menus(const nlohmann::json& report) {
        std::vector<std::string> menus;
        for (const auto& entry : report["menus"])
            menus.push_back(entry["menu"]);
        return menus;
    }
};

TEST_F(MenuHarnessTest, TheFirstLaunchOpensTheHowToAndLaterLaunchesDoNot) {
    const std::string script =
        "wait-state Menu\nwait 0.5\nkey Escape\nwait 0.5\npress ShopButton\nwait 0.5\n"
        "press BackButton\nwait 0.5\npress PlayButton\nwait-state Swing\nquit\n";
    const nlohmann::json first = Run(script);
    EXPECT_EQ(Menus(first), (std::vector<std::string>{"MainMenu", "HowTo", "MainMenu", "Shop",
                                                      "MainMenu", "Fanfare"}));
    EXPECT_EQ(first["menus"][1]["time"], first["states"][0]["time"]);  // at once

    // The same data folder again: the how-to was seen, so the escape asks whether to quit and
    // a second one takes the question back.
    const std::string again =
        "wait-state Menu\nwait 0.5\nkey Escape\nwait 0.5\nkey Escape\nwait 0.5\n"
        "press ShopButton\nwait 0.5\npress BackButton\nwait 0.5\npress PlayButton\n"
        "wait-state Swing\nquit\n";
    EXPECT_EQ(Menus(Run(again)),
              (std::vector<std::string>{"MainMenu", "Shop", "MainMenu", "Fanfare"}));
}

}  // namespace
}  // namespace Gorsefield
