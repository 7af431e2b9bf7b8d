/*
 * Checks that settings files which are too deep, wrongly typed or endless are refused with an
 * error naming the file, and that a good one loads.
 */
#include "engine/platform/Settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <string>

#include "engine/support/ScratchDir.h"

namespace Engine {
namespace {

TEST(Settings, HostileFilesAreRefusedNamingTheFile) {
    const Testing::ScratchDir dir("settings");
    const auto deep = dir.Write("deep.json", "{\"a\": " + Testing::NestedArrays(100000) + "}");
    const auto number = dir.Write("number.json", "{\"ADS_GAME_ID\": 5}");
    std::filesystem::create_symlink("/dev/zero", dir / "zero.json");
    ASSERT_EQ(::mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    // Reading /dev/zero never ends and a FIFO waits for a writer, so Load must also return at all.
    for (const auto& file : {deep, number, dir / "zero.json", dir / "fifo.json"}) {
        std::string error;
        EXPECT_FALSE(Settings::Load(file, error)) << file;
        EXPECT_NE(error.find(file.string()), std::string::npos) << error;
    }
    std::string error;
    ASSERT_TRUE(Settings::Load(dir.Write("good.json", "{\"ADS_GAME_ID\": \"7\"}"), error));
    EXPECT_EQ(Settings::GetOr("ADS_GAME_ID", ""), "7");
    // Settings are shared, so later tests must not find this value.
    Settings::Clear();
}

}  // namespace
}  // namespace Engine
