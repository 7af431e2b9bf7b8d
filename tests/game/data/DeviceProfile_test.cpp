#include "game/data/DeviceProfile.h"

#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"
#include "game/data/ProfileCodec.h"

namespace Gorsefield {
namespace {

using Testing::DataTest;
namespace fs = std::filesystem;

struct DeviceCopy : DataTest {
    static PlayerData Profile(int coins) {
        PlayerData p;
        p.ReferenceId = p.UniqueId = "device-copy";
        p.Coins = coins;
        return p;
    }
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
    EXPECT_EQ(DeviceProfile::BackupFile().parent_path().parent_path(), DeviceProfile::Folder());
    // Only the profile itself sits in the searched folder; temporaries live below it.
    for (const auto& entry : fs::directory_iterator(DeviceProfile::Folder())) {
        if (entry.is_regular_file()) {
            EXPECT_EQ(entry.path(), DeviceProfile::File());
        }
    }
    EXPECT_EQ(device.Read()->Coins, 5);
}

TEST_F(DeviceCopy, AnUnreadableCopyIsMovedAsideAndTheBackupTakesItsPlace) {
    struct Case {
        const char* what;
        std::string damage;  // replaces the device copy's bytes
    };
    std::string otherKeyError;
    const std::string otherKey =
        *EncodeProfile(Profile(1), *ProfileKey::FromText(Testing::OtherKey, otherKeyError));
    const Case cases[] = {
        {"truncated", "0123456789abcdef0123"},
        {"empty", ""},
        {"other key", otherKey},
        {"not a profile", *XMLEncryption::EncryptData("<Club />")},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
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
        EXPECT_EQ(Aside().size(), 1u);
    }
}

TEST_F(DeviceCopy, WithNoGoodCopyLeftTheLoadGoesOnAsIfThereWereNone) {
    DeviceProfile device;
    ASSERT_TRUE(device.Write(Profile(70)));
    Testing::WriteText(DeviceProfile::File(), "garbage-garbage!");
    Testing::WriteText(DeviceProfile::BackupFile(), "more garbage....");
    EXPECT_FALSE(device.Read());
    EXPECT_EQ(Aside().size(), 2u);
    // A second bad copy under the same name in the same second gets its own name.
    Testing::WriteText(DeviceProfile::File(), "garbage-garbage!");
    EXPECT_FALSE(device.Read());
    EXPECT_EQ(Aside().size(), 3u);

    PlayerLoader::Load();
    EXPECT_EQ(PlayerLoader::Player()->Coins, 0);
    EXPECT_EQ(Aside().size(), 3u);  // nothing was overwritten
}

TEST_F(DeviceCopy, WithoutTheDeviceCopyTheBackupIsUsed) {
    DeviceProfile device;
    ASSERT_TRUE(device.Write(Profile(33)));
    fs::remove(DeviceProfile::File());
    EXPECT_EQ(device.Read()->Coins, 33);
    EXPECT_TRUE(fs::exists(DeviceProfile::File()));
}

TEST_F(DeviceCopy, WithoutAKeyNothingIsMovedOrReplaced) {
    DeviceProfile device;
    ASSERT_TRUE(device.Write(Profile(90)));
    const std::string before = Testing::ReadText(DeviceProfile::File());
    Engine::Settings::Clear();
    EXPECT_FALSE(device.Read());
    EXPECT_FALSE(device.Write(Profile(1)));
    PlayerLoader::Load();  // a profile in memory, but none saved
    EXPECT_EQ(Testing::ReadText(DeviceProfile::File()), before);
    EXPECT_TRUE(Aside().empty());
    Engine::Settings::Set("profile_key", Testing::TestKey);
    EXPECT_EQ(DeviceProfile().Read()->Coins, 90);
}

TEST_F(DeviceCopy, AStaleTemporaryFromACrashIsNeverRead) {
    DeviceProfile device;
    ASSERT_TRUE(device.Write(Profile(12)));
    Testing::WriteText(DeviceProfile::Folder() / "Staging" / "Player.byte", "half written");
    Testing::WriteText(DeviceProfile::Folder() / "Staging" / ".Player.byte.99.tmp", "half");
    EXPECT_EQ(device.Read()->Coins, 12);
    ASSERT_TRUE(device.Write(Profile(13)));
    EXPECT_EQ(device.Read()->Coins, 13);
    EXPECT_TRUE(Aside().empty());
}

}  // namespace
}  // namespace Gorsefield
