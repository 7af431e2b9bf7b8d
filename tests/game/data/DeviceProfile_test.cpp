/*
 * Checks how the device's copy of the player profile is saved, recovered and replaced on disk. A
 * save writes the profile file and a backup in a subfolder. A read weighs that file against the
 * backup, other candidate files and copies kept aside earlier, and puts its choice in place for
 * the next start. The tests plant files with Put or WriteText, call DeviceProfile or PlayerLoader,
 * and then examine the files left behind. Whether a file can be read depends on the key in
 * Settings, so some tests change or clear that key.
 */
#include "game/data/DeviceProfile.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/platform/PlayerPrefs.h"
#include "game/data/DataTestSupport.h"
#include "game/data/ProfileCodec.h"

namespace Gorsefield {
namespace {

using Testing::DataTest;
namespace fs = std::filesystem;

struct DeviceCopy : DataTest {
    // Recovery looks at the id and the save time as well as at progress, so all three can be set.
    // The default time, 1 May 2024, is the reference for what the tests call older or newer.
    static PlayerData Profile(int coins, const std::string& id = "device-copy",
                              Engine::DateTime saved = Testing::At(2024, 5, 1)) {
        PlayerData p;
        p.ReferenceId = p.UniqueId = id;
        p.Coins = coins;
        p.TimeStamp = saved;
        return p;
    }
    // A profile file as a save with `key` would leave it.
    static std::string Put(const fs::path& file, const PlayerData& player,
                           const char* key = Testing::TestKey) {
        // Returns the exact bytes written, so that a test can check later whether the file was
        // left alone. The key must be valid, as neither result is checked before use.
        std::string error;
        const std::string bytes = *EncodeProfile(player, *ProfileKey::FromText(key, error));
        Testing::WriteText(file, bytes);
        return bytes;
    }
    // Decodes the file directly instead of through DeviceProfile, so looking at it triggers no
    // recovery. An unreadable or missing file gives -1, which sets it apart from a profile with 0
    // coins.
    static int CoinsIn(const fs::path& file) {
        const auto player = DecodeProfile(Testing::ReadText(file));
        return player ? player->Coins : -1;
    }
    // Lists the copies kept aside, in no fixed order. A folder that does not exist sets the error
    // code and yields an empty list, which is the normal state when nothing was moved.
    static std::vector<fs::path> Aside() {
        std::vector<fs::path> files;
        std::error_code ec;
        for (fs::directory_iterator it(DeviceProfile::UnreadableFolder(), ec), end;
             !ec && it != end; ++it)
            files.push_back(it->path());
        return files;
    }
};

TEST_F(DeviceCopy, SavingWritesTheFileAndABackupOutsideTheSearchedFolder) {
    DeviceProfile device;
    ASSERT_TRUE(device.Write(Profile(5)));
    EXPECT_EQ(Testing::ReadText(DeviceProfile::File()),
              Testing::ReadText(DeviceProfile::BackupFile()));
    // The backup is one folder below the searched one, so a search for candidates in the folder
    // itself does not meet it.
    EXPECT_EQ(DeviceProfile::BackupFile().parent_path().parent_path(), DeviceProfile::Folder());
    // Only the profile itself sits in the searched folder; temporaries live below it.
    for (const auto& entry : fs::directory_iterator(DeviceProfile::Folder())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(entry.path(), DeviceProfile::File());
        }
    }
    EXPECT_EQ(device.Read()->Coins, 5);
}

// Saves queued off the game thread land in order, the last one wins in both copies, and
// neither a synchronous write nor the copy's end overtakes or loses one still waiting.
TEST_F(DeviceCopy, QueuedSavesLandInOrderAndNoneIsLostAtTheEnd) {
    {
        DeviceProfile device;
        for (int coins = 1; coins <= 40; ++coins)
            ASSERT_TRUE(device.WriteLater(Profile(coins)));
        // No FinishWrites is needed before reading: Read has to see the last of the 40 queued
        // saves by itself.
        EXPECT_EQ(device.Read()->Coins, 40) << "a read waits for the queued saves";
        ASSERT_TRUE(device.WriteLater(Profile(41)));
        // If this write overtook the queued 41, the older profile would land last and the file
        // would hold 41.
        ASSERT_TRUE(device.Write(Profile(42)));
        EXPECT_EQ(CoinsIn(DeviceProfile::File()), 42) << "the queued save came first";
        // Some of these may still be waiting when the scope ends, so the destructor has to write
        // them out before it returns.
        for (int coins = 43; coins <= 60; ++coins)
            ASSERT_TRUE(device.WriteLater(Profile(coins)));
    }
    EXPECT_EQ(CoinsIn(DeviceProfile::File()), 60);
    EXPECT_EQ(CoinsIn(DeviceProfile::BackupFile()), 60);
}

// A queued save that cannot replace the device copy says why once it has run.
TEST_F(DeviceCopy, AQueuedSaveThatFailsIsToldAfterItRan) {
    // A folder that is not empty stands where the file belongs, so a finished temporary cannot be
    // renamed over it.
    fs::create_directories(DeviceProfile::File() / "in the way");
    DeviceProfile device;
    // True although the save is going to fail: the outcome is known only after FinishWrites,
    // through LastSaveProblem.
    ASSERT_TRUE(device.WriteLater(Profile(7)));
    device.FinishWrites();
    EXPECT_EQ(device.LastSaveProblem(), SaveProblem::InTheWay);
    EXPECT_EQ(CoinsIn(DeviceProfile::BackupFile()), 7) << "the backup still holds it";
    fs::remove_all(DeviceProfile::File());
    ASSERT_TRUE(device.WriteLater(Profile(8)));
    device.FinishWrites();
    // A later save that succeeds clears the earlier problem.
    EXPECT_EQ(device.LastSaveProblem(), SaveProblem::None);
    EXPECT_EQ(CoinsIn(DeviceProfile::File()), 8);
}

TEST_F(DeviceCopy, AnUnreadableCopyIsMovedAsideAndTheBackupTakesItsPlace) {
    struct Case {
        const char* what;
        std::string damage;  // replaces the device copy's bytes
    };
    std::string otherKeyError;
    // A sound profile that the current key cannot decode, as after a change of key.
    const std::string otherKey =
        *EncodeProfile(Profile(1), *ProfileKey::FromText(Testing::OtherKey, otherKeyError));
    // The cases fail at different stages: the first two are not whole encrypted files, the third
    // needs another key, and the last is encrypted but holds a different XML element.
    const Case cases[] = {
        {"truncated", "0123456789abcdef0123"},
        {"empty", ""},
        {"other key", otherKey},
        {"not a profile", *XMLEncryption::EncryptData("<Club />")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Each case starts with no files and no log lines, so the counts of one below belong to
        // this case alone.
        fs::remove_all(dir / "data");
        logLines.clear();
        DeviceProfile device;
        ASSERT_TRUE(device.Write(Profile(70)));
        Testing::WriteText(DeviceProfile::File(), c.damage);

        const auto player = device.Read();
        ASSERT_TRUE(player);
        EXPECT_EQ(player->Coins, 70);
        const auto aside = Aside();
        ASSERT_EQ(aside.size(), 1u);
        EXPECT_EQ(Testing::ReadText(aside[0]), c.damage);  // kept byte for byte
        EXPECT_EQ(LogCount("moved it to"), 1);
        // Back in place, so the next start reads it directly.
        EXPECT_EQ(DeviceProfile().Read()->Coins, 70);
        // The second start finds a good device copy and moves nothing more.
        EXPECT_EQ(Aside().size(), 1u);
    }
}

TEST_F(DeviceCopy, WithNoGoodCopyLeftTheLoadGoesOnAsIfThereWereNone) {
    DeviceProfile device;
    ASSERT_TRUE(device.Write(Profile(70)));
    Testing::WriteText(DeviceProfile::File(), "garbage-garbage!");
    Testing::WriteText(DeviceProfile::BackupFile(), "more garbage....");
    EXPECT_FALSE(device.Read());
    // The device copy and the backup were both unreadable, so both were moved.
    EXPECT_EQ(Aside().size(), 2u);
    // A second bad copy under the same name in the same second gets its own name.
    Testing::WriteText(DeviceProfile::File(), "garbage-garbage!");
    // The backup has already gone, so this read moves one more file: 2 + 1 = 3.
    EXPECT_FALSE(device.Read());
    EXPECT_EQ(Aside().size(), 3u);

    PlayerLoader::Load();
    // Load still supplies a player, a new one with no coins.
    EXPECT_EQ(PlayerLoader::Player()->Coins, 0);
    EXPECT_EQ(Aside().size(), 3u);  // nothing was overwritten
}

TEST_F(DeviceCopy, WithoutTheDeviceCopyTheBackupIsUsed) {
    DeviceProfile device;
    ASSERT_TRUE(device.Write(Profile(33)));
    fs::remove(DeviceProfile::File());
    EXPECT_EQ(device.Read()->Coins, 33);
    // The read has also restored the missing file from the backup.
    EXPECT_TRUE(fs::exists(DeviceProfile::File()));
}

TEST_F(DeviceCopy, WithoutAKeyNothingIsMovedOrReplaced) {
    DeviceProfile device;
    ASSERT_TRUE(device.Write(Profile(90)));
    const std::string before = Testing::ReadText(DeviceProfile::File());
    // This removes the key as well. Without one, a file that fails to decode says nothing about
    // its condition, so it must stay where it is and no save may replace it.
    Engine::Settings::Clear();
    EXPECT_FALSE(device.Read());
    EXPECT_FALSE(device.Write(Profile(1)));
    PlayerLoader::Load();  // a profile in memory, but none saved
    EXPECT_EQ(Testing::ReadText(DeviceProfile::File()), before);
    EXPECT_TRUE(Aside().empty());
    Engine::Settings::Set("profile_key", Testing::TestKey);
    // With the key back, the untouched file loads as before.
    EXPECT_EQ(DeviceProfile().Read()->Coins, 90);
}

TEST_F(DeviceCopy, AStaleTemporaryFromACrashIsNeverRead) {
    DeviceProfile device;
    ASSERT_TRUE(device.Write(Profile(12)));
    // Leftovers of an interrupted save, one of them under the profile's own file name. They must
    // neither be read as candidates nor hinder the next write.
    Testing::WriteText(DeviceProfile::Folder() / "Staging" / "Player.byte", "half written");
    Testing::WriteText(DeviceProfile::Folder() / "Staging" / ".Player.byte.99.tmp", "half");
    EXPECT_EQ(device.Read()->Coins, 12);
    ASSERT_TRUE(device.Write(Profile(13)));
    EXPECT_EQ(device.Read()->Coins, 13);
    EXPECT_TRUE(Aside().empty());
}

TEST_F(DeviceCopy, OtherByteFilesNeverStandInForTheDeviceCopy) {
    // Older or newer, readable or not: with Player.byte there, it is the one loaded.
    for (const char* stray :
         {"Player.byte.bak", "Player.byte~", "Old Player.byte", "a.byte", "Player.byte.orig"}) {
        SCOPED_TRACE(stray);
        fs::remove_all(dir / "data");
        Put(DeviceProfile::File(), Profile(369, "real"));
        // The stray is dated 2025 and the real file May 2024, so choosing by date alone would load
        // 0 coins instead of 369.
        const std::string old =
            Put(DeviceProfile::Folder() / stray, Profile(0, "old", Testing::At(2025, 1, 1)));

        DeviceProfile device;
        ASSERT_EQ(device.Read()->Coins, 369);
        ASSERT_TRUE(device.Write(Profile(370, "real")));
        EXPECT_EQ(CoinsIn(DeviceProfile::File()), 370);
        EXPECT_EQ(CoinsIn(DeviceProfile::BackupFile()), 370);
        EXPECT_TRUE(Testing::ReadText(DeviceProfile::Folder() / stray) == old);
        EXPECT_TRUE(Aside().empty());
    }
}

TEST_F(DeviceCopy, WithoutTheDeviceCopyTheNewestReadableCandidateWins) {
    // The dates decide here: 1 May with 5 coins, 3 May with 7 and, for the backup, 2 May with 9.
    // The 3 May file wins although the backup has more coins.
    const std::string a = Put(DeviceProfile::Folder() / "a.byte", Profile(5, "a"));
    const std::string old = Put(DeviceProfile::Folder() / "Old Player.byte",
                                Profile(7, "old", Testing::At(2024, 5, 3)));
    // An unreadable candidate is passed over and left in place, unlike an unreadable device copy,
    // which is moved aside.
    Testing::WriteText(DeviceProfile::Folder() / "Player.byte~", "not a profile, but newest");
    const std::string backup =
        Put(DeviceProfile::BackupFile(), Profile(9, "device-copy", Testing::At(2024, 5, 2)));

    DeviceProfile device;
    EXPECT_EQ(device.Read()->Coins, 7);
    EXPECT_EQ(CoinsIn(DeviceProfile::File()), 7);  // in place for the next start
    // The candidates stay as they were; the backup it would have overwritten is kept aside.
    EXPECT_TRUE(Testing::ReadText(DeviceProfile::Folder() / "a.byte") == a);
    EXPECT_TRUE(Testing::ReadText(DeviceProfile::Folder() / "Old Player.byte") == old);
    EXPECT_EQ(Testing::ReadText(DeviceProfile::Folder() / "Player.byte~"),
              "not a profile, but newest");
    const auto aside = Aside();
    // Restoring the winner writes the backup too, so the 9-coin backup had to be moved before it
    // was lost.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(Testing::ReadText(aside[0]) == backup);
    // ...and it does not come back, though it has more coins: it was read, not unreadable.
    EXPECT_EQ(DeviceProfile().Read()->Coins, 7);
}

TEST_F(DeviceCopy, ANewerBackupOfTheSameProfileTakesOverFromTheDeviceCopy) {
    // The device copy is dated 1 May and has 10 coins. The backup's 20 coins are loaded only if it
    // has the same id and a later date, which is the first case alone.
    struct Case {
        const char* what;
        std::string backupId;
        Engine::DateTime backupSaved;
        int loaded;
    };
    const Case cases[] = {
        {"newer, same profile", "device-copy", Testing::At(2024, 5, 2), 20},
        {"older, same profile", "device-copy", Testing::At(2024, 4, 30), 10},
        {"newer, another profile", "someone-else", Testing::At(2024, 5, 2), 10},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "data");
        Put(DeviceProfile::File(), Profile(10));
        Put(DeviceProfile::BackupFile(), Profile(20, c.backupId, c.backupSaved));
        EXPECT_EQ(DeviceProfile().Read()->Coins, c.loaded);
        // Whichever copy is chosen ends up in the device file, and the loser is not kept aside.
        EXPECT_EQ(CoinsIn(DeviceProfile::File()), c.loaded);
        EXPECT_TRUE(Aside().empty());
    }
}

TEST_F(DeviceCopy, ASaveThatCannotReplaceTheDeviceCopyStillWritesTheBackup) {
    // A folder in place of the profile file.
    fs::create_directories(DeviceProfile::File() / "in the way");
    DeviceProfile device;
    // The result is false because the main file was not replaced, even though the backup was
    // written.
    EXPECT_FALSE(device.Write(Profile(5)));
    EXPECT_EQ(device.LastSaveProblem(), SaveProblem::InTheWay);
    EXPECT_EQ(CoinsIn(DeviceProfile::BackupFile()), 5);
    EXPECT_EQ(DeviceProfile().Read()->Coins, 5);  // the next start has the session's coins

    fs::remove_all(DeviceProfile::File());
    EXPECT_TRUE(device.Write(Profile(6)));
    EXPECT_EQ(device.LastSaveProblem(), SaveProblem::None);
    EXPECT_EQ(CoinsIn(DeviceProfile::File()), 6);
    EXPECT_EQ(CoinsIn(DeviceProfile::BackupFile()), 6);
}

TEST_F(DeviceCopy, OnAFullDiskTheSaveFailsAndSaysSo) {
    // The small volume is mounted over the data folder, so filling it up leaves the machine's own
    // disk alone.
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a small full volume needs root";
    const fs::path volume = dir / "data";
    fs::create_directories(volume);
    if (std::system(("mount -t tmpfs -o size=128k tmpfs '" + volume.string() + "'").c_str()) != 0)
        GTEST_SKIP() << "tmpfs cannot be mounted here";
    DeviceProfile device;
    // Results are collected first and checked after the unmount. A failed assertion in between
    // would leave the test early with the volume still mounted, and TearDown could not remove the
    // folder.
    const bool first = device.Write(Profile(5));
    {
        std::ofstream fill(volume / "fill", std::ios::binary);
        const std::string block(4096, 'x');
        // 64 blocks of 4096 bytes are 256 KiB, twice the size of the volume, so the loop ends
        // early when a write fails.
        for (int i = 0; i < 64 && fill; ++i)
            fill << block;
    }
    const bool full = device.Write(Profile(6));
    const SaveProblem problem = device.LastSaveProblem();
    const int kept = CoinsIn(DeviceProfile::File());
    // Removing the filler makes room again, and the next save must succeed on the same object.
    fs::remove(volume / "fill");
    const bool freed = device.Write(Profile(7));
    const int after = CoinsIn(DeviceProfile::File());
    std::system(("umount '" + volume.string() + "'").c_str());

    EXPECT_TRUE(first);
    EXPECT_FALSE(full);
    EXPECT_EQ(problem, SaveProblem::DiskFull);
    EXPECT_EQ(kept, 5);  // the last good copy is untouched
    EXPECT_TRUE(freed);
    EXPECT_EQ(after, 7);
}

TEST_F(DeviceCopy, SaveProblemsAreToldApartByTheSystemsError) {
    // A used-up quota counts as a full disk, and a folder in place of a file, or a file in place
    // of a folder, counts as something in the way. Error numbers without a meaning of their own
    // end up as Other.
    const std::pair<int, SaveProblem> cases[] = {
        {0, SaveProblem::None},
        {ENOSPC, SaveProblem::DiskFull},
        {EDQUOT, SaveProblem::DiskFull},
        {EROFS, SaveProblem::ReadOnly},
        {EACCES, SaveProblem::NoPermission},
        {EISDIR, SaveProblem::InTheWay},
        {ENOTDIR, SaveProblem::InTheWay},
        {EIO, SaveProblem::Other},
    };
    for (const auto& [number, problem] : cases)
        EXPECT_EQ(SaveProblemOf(std::error_code(number, std::generic_category())), problem)
            << number;
}

TEST_F(DeviceCopy, AKeptAsideCopyComesBackOnlyWithMoreProgress) {
    // The copy kept aside can be decoded with the current key, but its 10 coins are less than the
    // device copy's 369, so it stays where it is.
    Put(DeviceProfile::File(), Profile(369));
    Put(DeviceProfile::UnreadableFolder() / "Player.byte.20240401T000000Z", Profile(10));
    EXPECT_EQ(DeviceProfile().Read()->Coins, 369);
    EXPECT_EQ(Aside().size(), 1u);

    // Further along, though older: it comes back and the device copy goes aside.
    PlayerData further = Profile(0, "device-copy", Testing::At(2024, 3, 1));
    TrophyProgress hits;
    hits.Progress = 40;
    further.TrophyStats.push_back(hits);
    const std::string bytes =
        Put(DeviceProfile::UnreadableFolder() / "Player.byte.20240301T000000Z", further);
    DeviceProfile device;
    EXPECT_EQ(device.Read()->TrophyStats.size(), 1u);
    EXPECT_TRUE(Testing::ReadText(DeviceProfile::File()) == bytes);
    EXPECT_TRUE(Testing::ReadText(DeviceProfile::BackupFile()) == bytes);
    EXPECT_FALSE(device.KeptAsideUnread());
    // The copy it replaced is kept, and stays aside at the next start.
    EXPECT_EQ(Aside().size(), 2u);
    EXPECT_EQ(DeviceProfile().Read()->TrophyStats.size(), 1u);
    // The replaced copy, with 369 coins but no trophies, must not win at the next start, or the
    // two would change places each time.
    EXPECT_EQ(Aside().size(), 2u);
}

TEST_F(DeviceCopy, AWrongKeyKeepsTheProgressAsideUntilTheRightKeyBringsItBack) {
    PlayerLoader::Load();
    PlayerLoader::Instance().AddCoins(369);

    // Plays a new start of the game: the old instance is dropped before the key changes, so that
    // Load begins from the files and reads them with the new key.
    const auto restart = [](const char* key) {
        PlayerLoader::ResetInstance();
        Engine::Settings::Set("profile_key", key);
        PlayerLoader::Load();
        return PlayerLoader::Player()->Coins;
    };
    EXPECT_EQ(restart(Testing::OtherKey), 0);
    EXPECT_TRUE(PlayerLoader::OldProgressKeptAside());
    EXPECT_EQ(Aside().size(), 2u);  // the device copy and its backup, untouched
    // Progress under the other key gets files of its own, which the test key in turn cannot read.
    PlayerLoader::Instance().AddCoins(50);

    // The roles are now reversed: the 50-coin files are unreadable and go aside, while the
    // 369-coin copy kept there can be decoded and returns.
    EXPECT_EQ(restart(Testing::TestKey), 369);
    EXPECT_FALSE(PlayerLoader::OldProgressKeptAside());
    // And back again: the other key's profile was kept as well.
    EXPECT_EQ(restart(Testing::OtherKey), 50);
    EXPECT_FALSE(PlayerLoader::OldProgressKeptAside());
}

TEST_F(DeviceCopy, StartUpClearsTheTemporariesOfKilledSaves) {
    // A child that exits at once and is waited for supplies the id of a process that no longer
    // runs. _exit keeps the child from running the test program's exit handlers.
    const pid_t dead = ::fork();
    if (dead == 0) ::_exit(0);
    ::waitpid(dead, nullptr, 0);
    const std::string theirs = ".Player-" + std::to_string(dead) + ".partial";
    // This process is alive, so its temporary could belong to a save in progress and must stay.
    const std::string mine = ".Player-" + std::to_string(::getpid()) + ".partial";
    const fs::path staging = DeviceProfile::Folder() / "Staging";
    const fs::path backup = DeviceProfile::BackupFile().parent_path();
    for (const fs::path& folder : {staging, backup}) {
        Testing::WriteText(folder / theirs, "half");
        Testing::WriteText(folder / mine, "mine");
    }
    // The clean-up is part of Read and covers both folders in which saves leave temporaries.
    DeviceProfile().Read();
    for (const fs::path& folder : {staging, backup}) {
        EXPECT_FALSE(fs::exists(folder / theirs)) << folder;
        EXPECT_TRUE(fs::exists(folder / mine)) << folder;
    }
}

TEST_F(DeviceCopy, TheProfileItsBackupAndThePreferencesAreOwnerOnly) {
    // With an empty mask the system takes no permission bits away, so the modes found below come
    // from the code that creates the files. The mask applies to the whole process and is restored
    // before the assertions, which may leave the test early.
    const mode_t saved = ::umask(0);
    const bool written = DeviceProfile().Write(Profile(1));
    Engine::PlayerPrefs::SetInt("FirstLaunch", 1);
    const bool prefs = Engine::PlayerPrefs::Save();
    // Waits until the preferences are on disk, so that the file is created under the empty mask
    // and exists when its mode is read.
    Engine::PlayerPrefs::FinishSaves();
    ::umask(saved);
    ASSERT_TRUE(written);
    ASSERT_TRUE(prefs);
    const auto mode = [](const fs::path& p) {
        struct stat st {};
        EXPECT_EQ(::stat(p.c_str(), &st), 0) << p;
        // Drops the file type and keeps the permission and special bits, so the comparison with
        // 0600 or 0700 is exact.
        return st.st_mode & 07777;
    };
    EXPECT_EQ(mode(DeviceProfile::File()), 0600u);
    EXPECT_EQ(mode(DeviceProfile::BackupFile()), 0600u);
    EXPECT_EQ(mode(Engine::Paths::PersistentDataPath() / "prefs.json"), 0600u);
    // SetUp does not create the data folder, so its mode too is set by the code under test.
    for (const fs::path& folder :
         {Engine::Paths::PersistentDataPath(), DeviceProfile::Folder(),
          DeviceProfile::BackupFile().parent_path(), DeviceProfile::Folder() / "Staging"})
        EXPECT_EQ(mode(folder), 0700u) << folder;
}

}  // namespace
}  // namespace Gorsefield
