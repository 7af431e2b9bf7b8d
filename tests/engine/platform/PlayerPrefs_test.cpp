#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"

namespace Engine {
namespace {

struct PlayerPrefsTest : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("prefs-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        Paths::SetPersistentDataPath(dir);
        PlayerPrefs::Reload();
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
};

TEST_F(PlayerPrefsTest, ValuesSurviveARestartWithTheirTypes) {
    PlayerPrefs::SetInt("FirstLaunch", 1);
    PlayerPrefs::SetFloat("MusicSettings", 0.75f);
    PlayerPrefs::SetString("name", "Ada");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("FirstLaunch"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicSettings"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    // Read as another type, or missing: the default.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicSettings", -1), -1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    PlayerPrefs::DeleteKey("FirstLaunch");
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstLaunch"));
}

TEST_F(PlayerPrefsTest, AnInterruptedSaveLeavesTheOldFileReadable) {
    PlayerPrefs::SetInt("coins", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // A crash mid-save leaves only a half-written temporary beside the real file.
    std::ofstream(dir / ".prefs.json.12345.tmp") << "{\"coins\": 2";
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
    PlayerPrefs::SetInt("coins", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

TEST_F(PlayerPrefsTest, AnUnwritableFolderFailsTheSaveAndKeepsTheValues) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    Paths::SetPersistentDataPath(dir / "blocker" / "data");
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("coins", 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
}

TEST_F(PlayerPrefsTest, ACorruptFileStartsWithDefaults) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json") << "not json";
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

}  // namespace
}  // namespace Engine
