// The files the platform layer leaves on the player's disk: owner-only whatever the umask, and
// no temporaries or probes left behind by runs that were killed or found the disk full.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace Engine {
namespace {

namespace fs = std::filesystem;

struct PlatformFiles : ::testing::Test {
    fs::path dir;
    mode_t savedMask = 0;

    void SetUp() override {
        dir = fs::temp_directory_path() /
              ("platform-files-" +
               std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "-" +
               std::to_string(::getpid()));
        fs::remove_all(dir);
        fs::create_directories(dir);
        // As permissive as a umask gets.
        savedMask = ::umask(0);
    }
    void TearDown() override {
        ::umask(savedMask);
        Log::OpenFile({});
        Paths::ResetToDefaults();
        fs::remove_all(dir);
    }

    static unsigned Mode(const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        return st.st_mode & 07777;
    }
    static void Touch(const fs::path& p) { std::ofstream(p) << "x"; }
    static pid_t DeadPid() {
        const pid_t child = ::fork();
        if (child == 0) ::_exit(0);
        ::waitpid(child, nullptr, 0);
        return child;
    }
    std::vector<std::string> Names() const {
        std::vector<std::string> names;
        for (const auto& e : fs::directory_iterator(dir))
            names.push_back(e.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(PlatformFiles, WrittenFilesAndTheFoldersMadeForThemAreOwnerOnly) {
    fs::create_directories(dir / "shared");
    ::chmod((dir / "shared").c_str(), 0755);
    const fs::path file = dir / "shared" / "a" / "b" / "prefs.json";
    ASSERT_TRUE(AtomicFile::Write(file, "{}"));
    EXPECT_EQ(Mode(file), 0600u);
    EXPECT_EQ(Mode(dir / "shared" / "a"), 0700u);
    EXPECT_EQ(Mode(dir / "shared" / "a" / "b"), 0700u);
    EXPECT_EQ(Mode(dir / "shared"), 0755u);  // a folder that was there keeps its mode

    // Replacing a file that someone opened up gives the owner-only mode back.
    ::chmod(file.c_str(), 0666);
    ASSERT_TRUE(AtomicFile::Write(file, "{\"a\":1}"));
    EXPECT_EQ(Mode(file), 0600u);

    const fs::path log = dir / "state" / "gorsefield" / "gorsefield.log";
    ASSERT_TRUE(Log::OpenFile(log));
    EXPECT_EQ(Mode(log), 0600u);
    EXPECT_EQ(Mode(log.parent_path()), 0700u);
}

TEST_F(PlatformFiles, AFailedWriteSaysWhyAndLeavesNoTemporary) {
    // A folder where the file should go.
    fs::create_directories(dir / "Player.byte" / "inside");
    std::string error;
    std::error_code code;
    EXPECT_FALSE(AtomicFile::Write(dir / "Player.byte", "bytes", &error, &code));
    EXPECT_EQ(code, std::errc::is_a_directory);
    EXPECT_NE(error.find("Player.byte"), std::string::npos);
    EXPECT_EQ(Names(), std::vector<std::string>{"Player.byte"});
}

// A flush that could not happen is reported, never passed off as done.
TEST_F(PlatformFiles, AFolderFlushSaysWhetherItHappened) {
    EXPECT_TRUE(AtomicFile::SyncFolder(dir));
    EXPECT_FALSE(AtomicFile::SyncFolder(dir / "missing"));
    std::ofstream(dir / "plain") << "x";
    EXPECT_FALSE(AtomicFile::SyncFolder(dir / "plain"));
}

TEST_F(PlatformFiles, OnlyTemporariesOfDeadWritersAreRemoved) {
    const pid_t dead = DeadPid();
    // A live copy of this program: a forked child runs the same executable.
    const pid_t live = ::fork();
    if (live == 0) {
        ::pause();
        ::_exit(0);
    }
    const auto tmp = [](pid_t pid) { return ".Player-" + std::to_string(pid) + ".partial"; };
    struct Case {
        std::string name;
        bool removed;
        bool old = false;  // written before this process started
    };
    const Case cases[] = {
        {tmp(dead), true},
        {".prefs-" + std::to_string(dead) + ".partial", true},
        {tmp(::getpid()), false},  // this process may be writing it now
        {tmp(live), false},
        {".Old" + tmp(live).substr(1), true, true},  // a live copy's, from before this start
        {tmp(1), true},                              // alive, but not this program
        // Not ours by name, whatever they hold.
        {"Player.byte", false},
        {".Player.partial", false},
        {"Player-" + std::to_string(dead) + ".partial", false},
        {tmp(dead) + ".bak", false},
        {".Player-x" + std::to_string(dead) + ".partial", false},
    };
    for (const Case& c : cases) {
        Touch(dir / c.name);
        if (c.old) {
            const auto then = fs::file_time_type::clock::now() - std::chrono::hours(24 * 365);
            fs::last_write_time(dir / c.name, then);
        }
    }
    fs::create_directories(dir / (tmp(dead) + "-folder.partial"));

    AtomicFile::RemoveStaleTemporaries(dir);
    ::kill(live, SIGKILL);
    ::waitpid(live, nullptr, 0);
    for (const Case& c : cases)
        EXPECT_EQ(!fs::exists(dir / c.name), c.removed) << c.name;
    EXPECT_TRUE(fs::is_directory(dir / (tmp(dead) + "-folder.partial")));
}

TEST_F(PlatformFiles, TheWriteCheckLeavesNothingAndClearsOldProbes) {
    const pid_t dead = DeadPid();
    Paths::SetPersistentDataPath(dir);
    Touch(dir / (".write-check-" + std::to_string(dead)));
    Touch(dir / (".prefs-" + std::to_string(dead) + ".partial"));
    Touch(dir / "prefs.json");
    EXPECT_TRUE(Paths::CanWritePersistentData());
    EXPECT_EQ(Names(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PlatformFiles, TheWriteCheckOnAFullDiskLeavesNoProbe) {
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small full volume needs root";
    const fs::path volume = dir / "volume";
    fs::create_directories(volume);
    const std::string mount = "mount -t tmpfs -o size=64k tmpfs '" + volume.string() + "'";
    if (std::system(mount.c_str()) != 0) GTEST_SKIP() << "tmpfs cannot be mounted here";
    {
        std::ofstream fill(volume / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        for (int i = 0; i < 64 && fill; ++i)
            fill << block;
    }
    Paths::SetPersistentDataPath(volume);
    const bool canWrite = Paths::CanWritePersistentData();
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(volume))
        names.push_back(e.path().filename().string());
    std::system(("umount '" + volume.string() + "'").c_str());
    EXPECT_FALSE(canWrite);
    EXPECT_EQ(names, std::vector<std::string>{"fill"});
}

}  // namespace
}  // namespace Engine
