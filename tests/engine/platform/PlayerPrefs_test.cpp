/*
 * Runs the preference store through saves, restarts and damaged files. The store is static, so the
 * fixture points the persistent data path at a folder named after the running test and calls
 * Reload, which stands for a restart: values in memory are dropped and the next access reads
 * prefs.json. Tests of bad input plant that file by hand before a Reload. FinishSaves waits for
 * writes still under way, and comes before a test inspects the file that a successful Save left.
 */
#include "engine/platform/PlayerPrefs.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Paths.h"
#include "engine/support/LogCapture.h"
#include "engine/support/ScratchDir.h"

namespace Engine {
namespace {

struct PlayerPrefsTest : ::testing::Test {
    std::filesystem::path dir;
    void SetUp() override {
        dir = std::filesystem::temp_directory_path() /
              ("prefs-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dir);
        // The path has to change before Reload, so that values left by an earlier test are dropped
        // and the next access looks in this test's folder. Tests that plant a file before any save
        // create the folder themselves.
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
    // No FinishSaves stands between Save and Reload: the values just saved must come back even if
    // their write was still under way.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("FirstLaunch"), 1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("MusicSettings"), 0.75f);
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada");
    // Read as another type, or missing: the default.
    EXPECT_EQ(PlayerPrefs::GetInt("MusicSettings", -1), -1);
    EXPECT_FLOAT_EQ(PlayerPrefs::GetFloat("missing"), 0.0f);
    PlayerPrefs::DeleteKey("FirstLaunch");
    // The deletion shows at once in memory, without a Save.
    EXPECT_FALSE(PlayerPrefs::HasKey("FirstLaunch"));
}

TEST_F(PlayerPrefsTest, AnInterruptedSaveLeavesTheOldFileReadable) {
    PlayerPrefs::SetInt("coins", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // A crash mid-save leaves only a half-written temporary beside the real file.
    std::ofstream(dir / ".prefs.json.12345.tmp") << "{\"coins\": 2";
    PlayerPrefs::Reload();
    // The stray temporary says 2, so reading 1 shows that only prefs.json was loaded. The save
    // that follows must also succeed with the stray still there.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 1);
    PlayerPrefs::SetInt("coins", 3);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 3);
}

// Each write replaces the file with a new one (a new inode); the game saves at its end whatever
// happened, and a save that changes nothing must not wait for the disk.
TEST_F(PlayerPrefsTest, ASaveThatChangesNothingLeavesTheFileAloneAndAChangeIsWritten) {
    const auto file = dir / "prefs.json";
    // Gives 0 when the file does not exist. The check that `first` is not 0 keeps the later
    // comparison from passing on two missing files.
    const auto inode = [&file] {
        struct stat st {};
        return ::stat(file.c_str(), &st) == 0 ? st.st_ino : ino_t{0};
    };
    PlayerPrefs::SetInt("coins", 1);
    ASSERT_TRUE(PlayerPrefs::Save());
    // Without this wait the inode could be read before the write has put the file in place.
    PlayerPrefs::FinishSaves();
    const ino_t first = inode();
    ASSERT_NE(first, ino_t{0});
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::FinishSaves();
    EXPECT_EQ(inode(), first);

    PlayerPrefs::SetInt("coins", 2);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::FinishSaves();
    EXPECT_NE(inode(), first);
    EXPECT_NE(Testing::ScratchDir::Read(file).find("\"coins\": 2"), std::string::npos);

    // Gone from under the game, it is written again though nothing changed.
    std::filesystem::remove(file);
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::FinishSaves();
    // Dropping the values in memory makes the next read prove that the removed file is back on
    // disk.
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 2);
}

TEST_F(PlayerPrefsTest, AnUnwritableFolderFailsTheSaveAndKeepsTheValues) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "blocker") << "a file where a folder should be";
    // A regular file stands where a parent folder is needed, so the folder cannot be made even
    // when the test runs as root, which permission bits would not stop.
    Paths::SetPersistentDataPath(dir / "blocker" / "data");
    PlayerPrefs::Reload();
    PlayerPrefs::SetInt("coins", 5);
    EXPECT_FALSE(PlayerPrefs::Save());
    // A failed save must not cost the running game its values.
    EXPECT_EQ(PlayerPrefs::GetInt("coins"), 5);
}

TEST_F(PlayerPrefsTest, ACorruptFileStartsWithDefaults) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json") << "not json";
    PlayerPrefs::Reload();
    EXPECT_FALSE(PlayerPrefs::HasKey("coins"));
}

// Each of these once crashed or hung every launch, or was silently overwritten.
TEST_F(PlayerPrefsTest, AnUnreadableFileIsMovedAsideAndTheGameStartsWithDefaults) {
    // A parser that recurses once per level can run out of stack at this depth. The string must
    // outlive `cases`, which captures it by reference and keeps its c_str().
    const std::string deep = "{\"k\": " + Testing::NestedArrays(100000) + "}";
    struct Case {
        const char* name;
        std::function<void(const std::filesystem::path&)> make;
        const char* kept;  // the bytes moved aside; null when it is not a regular file
    } cases[] = {
        {"nested 100,000 deep", [&](const auto& f) { std::ofstream(f) << deep; }, deep.c_str()},
        {"garbage", [](const auto& f) { std::ofstream(f) << "\x01{not json"; }, "\x01{not json"},
        {"an array", [](const auto& f) { std::ofstream(f) << "[1, 2]"; }, "[1, 2]"},
        {"too large", [](const auto& f) { std::ofstream(f) << std::string(2 << 20, ' '); },
         nullptr},
        {"a link to /dev/zero",
         [](const auto& f) { std::filesystem::create_symlink("/dev/zero", f); }, nullptr},
        {"a FIFO", [](const auto& f) { ASSERT_EQ(::mkfifo(f.c_str(), 0600), 0); }, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from an empty folder makes the first free name end in -1 for every case.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
        const auto file = dir / "prefs.json";
        c.make(file);
        PlayerPrefs::Reload();
        // Capture starts after Reload, yet the move must be logged in it: the file is read and
        // moved by the first get, not by Reload.
        Testing::LogCapture log;
        EXPECT_EQ(PlayerPrefs::GetInt("MusicSettings", 7), 7);
        EXPECT_EQ(log.Count("prefs.json.unreadable-1"), 1)
            << (log.lines.empty() ? "" : log.lines[0]);
        const auto kept = dir / "prefs.json.unreadable-1";
        // symlink_status looks at the moved entry itself and does not follow the link.
        EXPECT_TRUE(std::filesystem::exists(std::filesystem::symlink_status(kept)));
        // Reading the link to /dev/zero would never end and opening the FIFO would wait for a
        // writer, so those cases carry null. So does the 2 MiB file of spaces, which only has to
        // be moved.
        if (c.kept) {
            EXPECT_EQ(Testing::ScratchDir::Read(kept), c.kept);
        }
        PlayerPrefs::SetInt("MusicSettings", 1);
        // With the bad entry gone from its name, saving works again and the value survives a
        // restart.
        ASSERT_TRUE(PlayerPrefs::Save());
        PlayerPrefs::Reload();
        EXPECT_EQ(PlayerPrefs::GetInt("MusicSettings"), 1);
    }
}

TEST_F(PlayerPrefsTest, ASecondBadFileIsKeptBesideTheFirst) {
    std::filesystem::create_directories(dir);
    for (const char* text : {"first", "second"}) {
        std::ofstream(dir / "prefs.json") << text;
        PlayerPrefs::Reload();
        // This access loads the file and so moves it aside. Without it the second round would
        // overwrite "first" before it was kept.
        EXPECT_FALSE(PlayerPrefs::HasKey("x"));
    }
    EXPECT_EQ(Testing::ScratchDir::Read(dir / "prefs.json.unreadable-1"), "first");
    EXPECT_EQ(Testing::ScratchDir::Read(dir / "prefs.json.unreadable-2"), "second");
}

TEST_F(PlayerPrefsTest, ABadFileThatCannotBeMovedIsNotSavedOver) {
    std::filesystem::create_directories(dir);
    std::ofstream(dir / "prefs.json") << "garbage";
    // Every name it could be moved to is taken.
    for (int n = 1; n <= 1000; ++n)
        std::ofstream(dir / ("prefs.json.unreadable-" + std::to_string(n)));
    PlayerPrefs::Reload();
    Testing::LogCapture log;
    PlayerPrefs::SetInt("coins", 1);
    // Saving would replace the only copy of the unreadable bytes, so Save has to refuse.
    EXPECT_FALSE(PlayerPrefs::Save());
    EXPECT_EQ(log.Count("cannot move it aside"), 1);
    EXPECT_EQ(Testing::ScratchDir::Read(dir / "prefs.json"), "garbage");
}

TEST_F(PlayerPrefsTest, TextThatIsNotUtf8SavesReplaced) {
    // The bytes ff and fe never occur in UTF-8. Each comes back as U+FFFD, the three bytes ef bf
    // bd, so the five bytes set here return as nine.
    PlayerPrefs::SetString("name", "Ada\xff\xfe");
    ASSERT_TRUE(PlayerPrefs::Save());
    PlayerPrefs::Reload();
    EXPECT_EQ(PlayerPrefs::GetString("name"), "Ada\xef\xbf\xbd\xef\xbf\xbd");
}

}  // namespace
}  // namespace Engine
