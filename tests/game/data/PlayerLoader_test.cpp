/*
 * Tests how PlayerLoader chooses, changes and saves the player's profile. Without services Load
 * finishes at once from the device; with FakeServices it waits for the probe and, when the player
 * is online and signed in, for the cloud. A typical test puts a profile on the device, loads, acts
 * through the loader and decodes the file again to compare. The loader's state is static, so tests
 * that run several cases reset it and delete the data folder between them.
 */
#include "game/data/PlayerLoader.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/data/DataTestSupport.h"
#include "game/data/FakeServices.h"
#include "game/data/ProfileCodec.h"
#include "game/data/ProfileSummary.h"
#include "game/data/TrophyStat.h"
#include "game/data/xml/XmlValue.h"

namespace Gorsefield {
namespace {

using Testing::At;
using Testing::DataTest;
namespace fs = std::filesystem;
using Engine::DateTimeKind;

// Counts the loaded events and records the coin totals announced, so tests can check what
// listeners are told as well as what is stored.
struct ProfileStore : DataTest {
    int loadedEvents = 0;
    std::vector<int> coinEvents;

    void SetUp() override {
        DataTest::SetUp();
        Listen();
    }
    // The listeners belong to the current loader instance and are lost with it, so they are added
    // again after a reset.
    void Listen() {
        PlayerLoader::Instance().OnLocalPlayerLoaded.Listen([this] { ++loadedEvents; });
        PlayerLoader::Instance().UpdateCoins.Listen(
            [this](int coins) { coinEvents.push_back(coins); });
    }
    // A restart: the store forgets everything but the files.
    void Restart() {
        PlayerLoader::ResetInstance();
        // Trails are owned and equipped on the catalogue records themselves, so without this their
        // flags would carry over into the next start.
        Testing::ResetCatalogues();
        Listen();
    }
    // Dereferences the result unchecked, so a readable profile must already be on the device.
    static PlayerData OnDisk() { return *DecodeProfile(Testing::ReadText(DeviceProfile::File())); }
    // A bare profile with no clubs, trails, trophies or upgrades. What a loaded player has beyond
    // these fields was granted by the loader.
    static PlayerData Profile(const char* userId, const Engine::DateTime& stamp, int coins) {
        PlayerData p;
        p.ReferenceId = p.UniqueId = std::string("ref-") + userId;
        p.UserId = userId;
        p.TimeStamp = stamp;
        p.Coins = coins;
        return p;
    }
    // A failed ASSERT_TRUE leaves just this helper, not the test that called it.
    static void PutOnDevice(const PlayerData& player) {
        ASSERT_TRUE(DeviceProfile().Write(player));
    }
};

TEST_F(ProfileStore, FirstLaunchOfflineMakesAndSavesAStartingProfile) {
    // Left over from before; making the starting profile must remove it, as checked below.
    Engine::PlayerPrefs::SetInt("FirstLaunch", 1);
    PlayerLoader::Load();
    const PlayerData* player = PlayerLoader::Player();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(loadedEvents, 1);
    EXPECT_EQ(player->UserId, "");
    EXPECT_EQ(player->Coins, 0);
    EXPECT_EQ(player->ReferenceId, player->UniqueId);
    EXPECT_EQ(player->ReferenceId->size(), 32u);
    ASSERT_EQ(player->OwnedClubs.size(), 1u);
    EXPECT_EQ(player->OwnedClubs[0].Name, "Old Hickory");
    EXPECT_TRUE(player->OwnedClubs[0].Equipped && player->OwnedClubs[0].Owned);
    EXPECT_EQ(player->OwnedClubs[0].Level, 1);
    ASSERT_EQ(player->OwnedBallTrails.size(), 1u);
    EXPECT_EQ(player->OwnedBallTrails[0]->Name, "Wind Trail");
    EXPECT_TRUE(player->OwnedBallTrails[0]->Equipped);
    // One entry per statistic, in their order (how many there are is the content test's).
    const std::size_t stats = Xml::EnumCount<TrophyStat>();
    ASSERT_EQ(player->TrophyStats.size(), stats);
    // Position and statistic agree, so the list can be indexed by the enum's value.
    for (std::size_t i = 0; i < stats; ++i)
        EXPECT_EQ(player->TrophyStats[i].Stat, static_cast<TrophyStat>(i));
    ASSERT_EQ(player->Upgrades.size(), 6u);
    for (const Upgrade& u : player->Upgrades)
        EXPECT_EQ(u.Level, 0);
    EXPECT_EQ(player->LastDailyReward, Engine::DateTime{});
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("FirstLaunch"));
    // Comes before the file checks, so that they do not depend on a save still under way.
    PlayerLoader::FinishSaves();
    ASSERT_TRUE(fs::exists(DeviceProfile::File()));
    // Comparing the XML text covers the fields the file keeps without naming them one by one.
    EXPECT_EQ(*WritePlayerXml(OnDisk()), *WritePlayerXml(*player));
    EXPECT_EQ(PlayerLoader::GetEquippedClub()->Name, "Old Hickory");
    EXPECT_EQ(PlayerLoader::GetEquippedBallTrail()->Name, "Wind Trail");

    // The next start reads it back instead of making another.
    const std::string id = *player->UniqueId;
    Restart();
    PlayerLoader::Load();
    EXPECT_EQ(PlayerLoader::Player()->UniqueId, id);
    EXPECT_EQ(PlayerLoader::Player()->OwnedClubs.size(), 1u);
}

// The device copy wins only when it belongs to the same user and its stamp is strictly later; a
// tie or another user gives the cloud copy.
TEST_F(ProfileStore, ReconcilesDeviceAndCloudByUserAndTimeStamp) {
    const auto noon = At(2024, 5, 1, 12, 0, 0);
    struct Case {
        const char* what;
        bool device;
        const char* deviceUser;
        Engine::DateTime deviceStamp;
        const char* cloudUser;
        Engine::DateTime cloudStamp;
        bool cloudWins;
    };
    // In the last row 14:30+02:00 is 12:30Z, later than the cloud's 11:59:59Z, so the device wins.
    // Comparing the clock readings alone would give the same answer there, but the wrong one for
    // 13:30+02:00, which is 11:30Z.
    const Case cases[] = {
        {"device newer, same user", true, "u1", noon.AddSeconds(1), "u1", noon, false},
        {"equal stamps", true, "u1", noon, "u1", noon, true},
        {"cloud newer", true, "u1", noon, "u1", noon.AddDays(1), true},
        {"another user, device newer", true, "u2", noon.AddDays(9), "u1", noon, true},
        {"no device copy", false, "", noon, "u1", noon, true},
        // Compared as instants: 13:30+02:00 is before 12:00Z.
        {"zones", true, "u1", At(2024, 5, 1, 13, 30, 0, DateTimeKind::Local, 120), "u1", noon,
         true},
        {"zones, device later", true, "u1", At(2024, 5, 1, 14, 30, 0, DateTimeKind::Local, 120),
         "u1", noon.AddSeconds(-1), false},
    };
    // Either the whole load waits for the network, or (the start-up) the device copy plays at
    // once and the cloud copy is merged into it when the network answers: the same winner.
    for (const bool deviceFirst : {false, true})
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.what) + (deviceFirst ? ", device copy first" : ""));
            // The files go first and the device copy is written after the restart, so each case
            // starts with its own copy or none.
            fs::remove_all(dir / "data");
            Restart();
            loadedEvents = 0;
            if (c.device) PutOnDevice(Profile(c.deviceUser, c.deviceStamp, 111));
            Testing::FakeServices services;
            services.Install();
            services.accounts.signedIn = true;
            if (deviceFirst) {
                // Plays the device copy without asking the network: no probe check is made and no
                // load is left pending. With no copy on the device it still gives a player, as the
                // check on inPlay requires.
                PlayerLoader::LoadDeviceCopy();
                EXPECT_EQ(loadedEvents, 1);
                EXPECT_EQ(services.probe.checks, 0);
                EXPECT_FALSE(PlayerLoader::LoadPending());
            }
            // Drops totals announced by the device load, leaving just those caused by the merge.
            coinEvents.clear();
            // The address is kept to show later that the merge writes into this same object, so
            // pointers held elsewhere stay good.
            const PlayerData* inPlay = PlayerLoader::Player();
            EXPECT_EQ(inPlay != nullptr, deviceFirst);
            PlayerLoader::Load();
            EXPECT_TRUE(PlayerLoader::LoadPending());
            EXPECT_EQ(services.probe.checks, 1);
            // Must follow Load: the fake's event reaches only those already listening, and an
            // earlier answer would be lost.
            services.probe.Answer(true);
            ASSERT_EQ(services.cloud.loads, 1);
            // Until the cloud has answered, the player is exactly what it was before: the device
            // copy, or null when the whole load waits.
            EXPECT_EQ(PlayerLoader::Player(), inPlay);
            const PlayerData cloud = Profile(c.cloudUser, c.cloudStamp, 222);
            services.cloud.Answer(&cloud);
            ASSERT_NE(PlayerLoader::Player(), nullptr);
            EXPECT_FALSE(PlayerLoader::LoadPending());
            const int expected = c.cloudWins ? 222 : (c.device ? 111 : 0);
            EXPECT_EQ(PlayerLoader::Player()->Coins, expected);
            // The device copy and the finished merge each announce a loaded player, so starting
            // from the device gives two events.
            EXPECT_EQ(loadedEvents, deviceFirst ? 2 : 1);
            if (deviceFirst) {
                // Merged into the profile in play, and the coin display told when it changed.
                EXPECT_EQ(PlayerLoader::Player(), inPlay);
                EXPECT_EQ(coinEvents, c.cloudWins ? std::vector<int>{222} : std::vector<int>{});
            }
            PlayerLoader::FinishSaves();
            EXPECT_EQ(OnDisk().Coins, expected);
            // A late second answer is not acted on: the load has finished.
            const PlayerData late = Profile("u1", noon.AddDays(30), 333);
            services.cloud.Answer(&late);
            EXPECT_NE(PlayerLoader::Player()->Coins, 333);
            // A finished load has to stop listening to both services, or a later answer could
            // start its work again.
            EXPECT_FALSE(services.cloud.event.HasListeners());
            EXPECT_FALSE(services.probe.event.HasListeners());
            // Done while the fakes are still in scope, since they are destroyed at the end of this
            // pass.
            PlayerLoader::ResetInstance();
        }
}

// The cloud is asked only when the player is both online and signed in. Missing either, or getting
// a failed answer, ends in the device copy with its 50 coins.
TEST_F(ProfileStore, OfflineOrSignedOutLoadsFromTheDevice) {
    struct Case {
        const char* what;
        bool signedIn;
        bool online;
        bool cloudAnswersNone;
    };
    for (const Case c :
         {Case{"offline", true, false, false}, Case{"signed out", false, true, false},
          Case{"cloud has nothing", true, true, true}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "data");
        Restart();
        PutOnDevice(Profile("u1", At(2024, 1, 1), 50));
        Testing::FakeServices services;
        services.Install();
        services.accounts.signedIn = c.signedIn;
        PlayerLoader::Load();
        services.probe.Answer(c.online);
        if (c.cloudAnswersNone) {
            EXPECT_EQ(services.cloud.loads, 1);
            // A null profile is sent as Kind::Failed, which differs from AnswerNoProfile: here the
            // load simply falls back on the device.
            services.cloud.Answer(nullptr);
        } else {
            EXPECT_EQ(services.cloud.loads, 0);
        }
        ASSERT_NE(PlayerLoader::Player(), nullptr);
        EXPECT_EQ(PlayerLoader::Player()->Coins, 50);
        // The local load grants what every player must have.
        EXPECT_EQ(PlayerLoader::Player()->TrophyStats.size(), Xml::EnumCount<TrophyStat>());
        EXPECT_FALSE(services.cloud.event.HasListeners());
        PlayerLoader::ResetInstance();
    }
}

// A new player gets six upgrades, but a stored list that is not empty is left as it is. Code that
// looks up one of the missing keys gets null and must allow for it.
TEST_F(ProfileStore, AProfileWithThreeUpgradeKeysKeepsOnlyThoseThree) {
    PlayerData stored = Profile("", At(2024, 1, 1), 0);
    for (const GameUpgrades key :
         {GameUpgrades::numSlams, GameUpgrades::holeReward, GameUpgrades::basePower}) {
        Upgrade u;
        u.UpgradeKey = key;
        u.Level = 2;
        stored.Upgrades.push_back(u);
    }
    PutOnDevice(stored);
    PlayerLoader::Load();
    const auto& upgrades = PlayerLoader::Player()->Upgrades;
    ASSERT_EQ(upgrades.size(), 3u);
    EXPECT_EQ(upgrades[1].UpgradeKey, GameUpgrades::holeReward);
    EXPECT_EQ(PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::pickerFrequency), nullptr);
    EXPECT_EQ(PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::basePower)->Level, 2);
}

// Totals are held between 0 and 9,999,999: 300 - 500 gives 0, and 0 + INT_MAX gives the upper
// bound. The event carries the resulting total, not the amount added, and is sent even when the
// total stays the same, as with 9,999,999 + 1.
TEST_F(ProfileStore, CoinsStayWithinBoundsAndEveryChangeIsAnnouncedAndSaved) {
    struct Case {
        int start;
        int add;
        int expected;
    };
    PlayerLoader::Load();
    for (const Case c : {Case{300, -500, 0}, Case{9'999'999, 1, 9'999'999}, Case{300, -300, 0},
                         Case{0, INT_MAX, 9'999'999}, Case{5, INT_MIN, 0}, Case{10, 15, 25}}) {
        // Written straight to the field, which announces nothing, so the one event expected below
        // comes from AddCoins.
        PlayerLoader::Player()->Coins = c.start;
        coinEvents.clear();
        PlayerLoader::Instance().AddCoins(c.add);
        EXPECT_EQ(PlayerLoader::Player()->Coins, c.expected) << c.start << " + " << c.add;
        EXPECT_EQ(coinEvents, std::vector<int>{c.expected});
        EXPECT_EQ(OnDisk().Coins, c.expected);
    }
}

// ClearData resets the profile in place, so the reference taken here is still used after it. The
// account fields and the ids stay, while progress goes back to its starting values.
TEST_F(ProfileStore, ClearDataKeepsTheAccountAndGrantsTheStartAgain) {
    PlayerLoader::Load();
    PlayerData& player = *PlayerLoader::Player();
    player.UserId = "user-7";
    player.Email = "seven@example.com";
    const auto id = player.UniqueId;
    // From here values are moved off their starting points, so that a field ClearData misses shows
    // up in the checks.
    player.Coins = 50'000;
    player.LongestDrive = 812.5f;
    player.MonthlyRewards = 4;
    player.LastDailyReward = At(2024, 5, 3);
    player.TrophyStats[0].Progress = 99;
    player.Upgrades[2].Level = 3;
    PlayerLoader::PurchaseClub(ClubCodex::Instance().Clubs[1]);
    PlayerLoader::EquipClub(&ClubCodex::Instance().Clubs[1]);
    Engine::PlayerPrefs::SetInt("FirstLaunch", 1);

    PlayerLoader::ClearData();
    EXPECT_EQ(player.UserId, "user-7");
    EXPECT_EQ(player.Email, "seven@example.com");
    EXPECT_EQ(player.UniqueId, id);
    EXPECT_EQ(player.Coins, 0);
    EXPECT_EQ(player.LongestDrive, 0.0f);
    EXPECT_EQ(player.MonthlyRewards, 0);
    // A default DateTime stands for no reward claimed yet, as on a first launch.
    EXPECT_EQ(player.LastDailyReward, Engine::DateTime{});
    ASSERT_EQ(player.OwnedClubs.size(), 1u);
    EXPECT_EQ(player.OwnedClubs[0].Name, "Old Hickory");
    EXPECT_TRUE(player.OwnedClubs[0].Equipped);
    EXPECT_EQ(player.OwnedBallTrails.size(), 1u);
    EXPECT_EQ(player.TrophyStats[0].Progress, 0);
    EXPECT_EQ(player.Upgrades[2].Level, 0);
    EXPECT_FALSE(Engine::PlayerPrefs::HasKey("FirstLaunch"));
    // The disk is checked as well: a reset made only in memory would be undone at the next start.
    const PlayerData disk = OnDisk();
    EXPECT_EQ(disk.Coins, 0);
    EXPECT_EQ(disk.Email, "seven@example.com");
    EXPECT_EQ(disk.OwnedClubs.size(), 1u);
}

// An upload needs three things at once: a signed-in account, a connection, and a profile whose
// UserId is that account's. The test adds them one at a time and expects no upload until the last
// is there. The device file is written whether or not an upload follows.
TEST_F(ProfileStore, SavingStampsTheTimeAndUploadsOnlyWhenSignedInAndOnline) {
    Testing::FakeServices services;
    services.Install();
    PlayerLoader::Load();
    // With a probe installed Load waits, so this offline answer is what completes it.
    services.probe.Answer(false);
    ASSERT_NE(PlayerLoader::Player(), nullptr);
    const std::size_t uploadsAtStart = services.cloud.uploads.size();
    EXPECT_EQ(uploadsAtStart, 0u);  // the starter items were saved while offline

    // Local time with an offset of 60 minutes, which the saved stamp must keep as +01:00 instead
    // of turning it into UTC.
    Engine::WallClock::Pin(At(2024, 6, 1, 9, 0, 0, DateTimeKind::Local, 60));
    PlayerLoader::Save();
    EXPECT_EQ(OnDisk().TimeStamp.ToXmlString(), "2024-06-01T09:00:00+01:00");
    EXPECT_TRUE(services.cloud.uploads.empty());

    services.accounts.signedIn = true;
    PlayerLoader::Save();
    EXPECT_TRUE(services.cloud.uploads.empty());  // still offline
    // Set without raising the event: a save asks for the current state and needs no new answer.
    services.probe.connected = true;
    // A profile of no account, or of another one, is nobody's to upload.
    for (const char* owner : {"", "someone-else"}) {
        PlayerLoader::Player()->UserId = owner;
        PlayerLoader::Instance().AddCoins(1);
        EXPECT_TRUE(services.cloud.uploads.empty()) << owner;
    }
    PlayerLoader::Player()->UserId = "u1";
    PlayerLoader::Instance().AddCoins(5);
    ASSERT_EQ(services.cloud.uploads.size(), 1u);
    // The two refused uploads still changed the coins: 0 + 1 + 1 + 5 = 7.
    EXPECT_EQ(services.cloud.uploads[0].Coins, 7);
}

// When the cloud reports that an account has no profile, the device copy, or a new starting
// profile if there is none, is given the account's id and uploaded.
TEST_F(ProfileStore, AnAccountWithoutACloudCopyTakesTheDeviceCopyNeverAnEmptyOne) {
    for (const bool onDevice : {true, false}) {
        SCOPED_TRACE(onDevice ? "device copy" : "first launch");
        fs::remove_all(dir / "data");
        Restart();
        loadedEvents = 0;
        // This copy has no owner, so the loader has to write the account's id into it before it
        // may be uploaded.
        if (onDevice) PutOnDevice(Profile("", At(2024, 1, 1), 640));
        Testing::FakeServices services;
        services.Install();
        services.accounts.signedIn = true;
        PlayerLoader::Load();
        services.probe.Answer(true);
        services.cloud.AnswerNoProfile("u1");
        ASSERT_NE(PlayerLoader::Player(), nullptr);
        EXPECT_EQ(loadedEvents, 1);
        EXPECT_EQ(PlayerLoader::Player()->UserId, "u1");
        EXPECT_EQ(PlayerLoader::Player()->Coins, onDevice ? 640 : 0);
        EXPECT_EQ(OnDisk().UserId, "u1");
        // Relabelled and saved: the account's first cloud copy is the player's own.
        ASSERT_FALSE(services.cloud.uploads.empty());
        // Looks at the last upload, since loading may save more than once, and the last one is
        // what the cloud ends up with.
        EXPECT_EQ(services.cloud.uploads.back().Coins, onDevice ? 640 : 0);
        EXPECT_EQ(services.cloud.uploads.back().UserId, "u1");
        PlayerLoader::ResetInstance();
    }
}

// The reconcile can drop real progress, so the losing copy is written to a folder of its own, with
// its origin in the file name. Nothing is kept when both copies are the same.
TEST_F(ProfileStore, TheCopyThatLosesTheReconcileIsKeptAside) {
    const auto noon = At(2024, 5, 1, 12, 0, 0);
    const auto keptAside = [] {
        std::vector<std::string> names;
        // The error code keeps a missing folder from throwing: the iterator then equals the end
        // and the list stays empty, as the case with equal copies expects.
        std::error_code ec;
        for (fs::directory_iterator it(DeviceProfile::UnreadableFolder(), ec), end;
             !ec && it != end; it.increment(ec))
            names.push_back(it->path().filename().string());
        return names;
    };
    struct Case {
        const char* what;
        int deviceCoins;
        Engine::DateTime cloudStamp;
        int cloudCoins;
        int playing;
        const char* keptOrigin;  // null: the copies were the same
    };
    for (const Case& c : {Case{"cloud newer", 10, noon.AddDays(1), 20, 20, "device"},
                          Case{"device newer", 10, noon.AddDays(-1), 20, 10, "cloud"},
                          Case{"the same copy", 10, noon, 10, 10, nullptr}}) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir / "data");
        Restart();
        PutOnDevice(Profile("u1", noon, c.deviceCoins));
        Testing::FakeServices services;
        services.Install();
        services.accounts.signedIn = true;
        PlayerLoader::Load();
        services.probe.Answer(true);
        const PlayerData cloud = Profile("u1", c.cloudStamp, c.cloudCoins);
        // Built by hand because FakeCloud::Answer sets no bytes. Here the encoded profile goes
        // along, and a cloud copy that loses must be found in the folder as a file that decodes.
        CloudAnswer answer;
        answer.kind = CloudAnswer::Kind::Found;
        answer.player = &cloud;
        answer.userId = "u1";
        answer.bytes = *EncodeProfile(cloud);
        services.cloud.event.Invoke(answer);
        ASSERT_NE(PlayerLoader::Player(), nullptr);
        EXPECT_EQ(PlayerLoader::Player()->Coins, c.playing);
        EXPECT_EQ(OnDisk().Coins, c.playing);
        const auto names = keptAside();
        if (!c.keptOrigin) {
            EXPECT_TRUE(names.empty());
        } else {
            ASSERT_EQ(names.size(), 1u);
            // Looks for the origin anywhere in the name, so the rest of the name is free to
            // change.
            EXPECT_NE(names[0].find(std::string(".replaced.") + c.keptOrigin), std::string::npos)
                << names[0];
            const auto kept =
                DecodeProfile(Testing::ReadText(DeviceProfile::UnreadableFolder() / names[0]));
            ASSERT_TRUE(kept);
            // The kept file must hold the coins that are not in play: with 20 from the cloud
            // playing, it holds the device's 10.
            EXPECT_EQ(kept->Coins, c.playing == c.deviceCoins ? c.cloudCoins : c.deviceCoins);
        }
        PlayerLoader::ResetInstance();
    }
}

// With a player already loaded, CreatePlayerData returns that same object with a new UserId. Its
// own id and progress stay, and the change is saved.
TEST_F(ProfileStore, CreateOnAnExistingProfileRelabelsAndSaves) {
    PlayerLoader::Load();
    const auto id = PlayerLoader::Player()->UniqueId;
    PlayerData& same = PlayerLoader::CreatePlayerData("new-user");
    EXPECT_EQ(&same, PlayerLoader::Player());
    EXPECT_EQ(same.UniqueId, id);
    EXPECT_EQ(OnDisk().UserId, "new-user");
}

// Before any load there is no player, so the setters do nothing and the getters give empty or
// default values. Save then creates the folder but writes no file, so no empty profile is left for
// the next start to read.
TEST_F(ProfileStore, SmallFieldsWithAndWithoutAProfile) {
    PlayerLoader& loader = PlayerLoader::Instance();
    PlayerLoader::ChangePlayerEmail("nobody@example.com");
    EXPECT_FALSE(PlayerLoader::GetPlayerEmail());
    EXPECT_EQ(loader.GetLastDailyReward(), Engine::DateTime{});
    loader.AddCoins(5);  // nothing to add to
    PlayerLoader::Save();
    EXPECT_FALSE(fs::exists(DeviceProfile::File()));
    EXPECT_TRUE(fs::is_directory(DeviceProfile::Folder()));

    PlayerLoader::Load();
    PlayerLoader::ChangePlayerEmail("a@example.com");
    EXPECT_EQ(PlayerLoader::GetPlayerEmail(), "a@example.com");
    // The new address lives in memory until some other call saves, so a caller that needs it kept
    // has to save as well.
    EXPECT_NE(OnDisk().Email, "a@example.com");  // not saved by itself
    const auto claim = At(2024, 5, 17, 8, 0, 0, DateTimeKind::Local, 120);
    loader.SetLastDailyReward(claim);
    loader.SetMonthlyRewardsCollected(3);
    EXPECT_EQ(loader.GetLastDailyReward(), claim);
    EXPECT_EQ(loader.GetMonthlyRewardsCollected(), 3);
}

// The profile is found by looking through the folder, not by its exact name. The renamed file no
// longer ends in its usual extension, and notes.txt beside it must be passed over.
TEST_F(ProfileStore, TheFirstByteFileIsReadWhateverItsName) {
    PlayerData stored = Profile("", At(2024, 1, 1), 640);
    ASSERT_TRUE(DeviceProfile().Write(stored));
    fs::rename(DeviceProfile::File(), DeviceProfile::Folder() / "Old Profile.bytes.bak");
    Testing::WriteText(DeviceProfile::Folder() / "notes.txt", "not a profile");
    // Without this the 640 coins could come from the backup, and the test would prove nothing
    // about the renamed file.
    fs::remove_all(DeviceProfile::Folder() / "Backup");
    PlayerLoader::Load();
    EXPECT_EQ(PlayerLoader::Player()->Coins, 640);
}

// An element the reader does not know is ignored, so a file with extra fields still loads. A known
// element with a bad value makes the whole file unreadable: it is moved aside and the player
// starts again with 0 coins.
TEST_F(ProfileStore, UnknownNamesLoadButABadValueMovesTheCopyAside) {
    PlayerData stored = Profile("", At(2024, 1, 1), 10);
    std::string xml = *WritePlayerXml(stored);
    // Replacing zero characters inserts the unknown element just before the coins.
    xml.replace(xml.find("<Coins>"), 0, "<FutureField a=\"1\">x</FutureField>");
    Testing::WriteText(DeviceProfile::File(),
                       *XMLEncryption::Encrypt(xml, *ProfileKey::FromText(Testing::TestKey, xml)));
    PlayerLoader::Load();
    EXPECT_EQ(PlayerLoader::Player()->Coins, 10);

    Restart();
    fs::remove_all(dir / "data");
    std::string bad = *WritePlayerXml(stored);
    // 17 is the length of the element being replaced, from its opening tag to the end of its
    // closing tag.
    bad.replace(bad.find("<Coins>10</Coins>"), 17, "<Coins>ten</Coins>");
    std::string keyError;
    Testing::WriteText(
        DeviceProfile::File(),
        *XMLEncryption::Encrypt(bad, *ProfileKey::FromText(Testing::TestKey, keyError)));
    PlayerLoader::Load();
    EXPECT_EQ(PlayerLoader::Player()->Coins, 0);
    // Exactly one file has been moved aside, so the unreadable profile is still there after a new
    // one has taken its place.
    EXPECT_EQ(std::distance(fs::directory_iterator(DeviceProfile::UnreadableFolder()),
                            fs::directory_iterator()),
              1);
    // The message names the path of the element that failed, so the log shows which value stopped
    // the load.
    EXPECT_EQ(LogCount("is not a profile: PlayerData/Coins"), 1);
}

// The summary gives clubs and trails by name, and uses the names of the enum values as keys for
// upgrades and trophies. Renaming one of those values therefore changes the report.
TEST_F(ProfileStore, SummaryShowsWhatTheReportNeeds) {
    PlayerLoader::Load();
    PlayerLoader::Player()->Coins = 12;
    const auto summary = ProfileSummary(*PlayerLoader::Player());
    EXPECT_EQ(summary["coins"], 12);
    EXPECT_EQ(summary["equipped_club"]["name"], "Old Hickory");
    EXPECT_EQ(summary["equipped_club"]["level"], 1);
    EXPECT_EQ(summary["owned_trails"][0], "Wind Trail");
    EXPECT_EQ(summary["equipped_trail"], "Wind Trail");
    EXPECT_EQ(summary["upgrades"]["basePower"], 0);
    EXPECT_EQ(summary["trophies"]["BallsHit"]["active_level"], "Bronze");
    EXPECT_EQ(summary.begin().key(), "coins");
}

// Seeding takes either plain XML or an encrypted profile file and makes it the device copy, which
// an ordinary Load then picks up.
TEST_F(ProfileStore, SeedsTheDeviceCopyFromXmlOrEncryptedFiles) {
    PlayerData seeded = Profile("seeded", At(2024, 1, 1), 4321);
    Testing::WriteText(dir / "seed.xml", *WritePlayerXml(seeded));
    std::string error;
    ASSERT_TRUE(PlayerLoader::SeedDeviceCopy(dir / "seed.xml", error)) << error;
    PlayerLoader::Load();
    EXPECT_EQ(PlayerLoader::Player()->Coins, 4321);
    EXPECT_EQ(PlayerLoader::Player()->UserId, "seeded");

    // The encrypted seed is the file that the first seeding produced. It has to be copied out of
    // the data folder before that folder is deleted.
    fs::copy_file(DeviceProfile::File(), dir / "seed.byte");
    Restart();
    fs::remove_all(dir / "data");
    ASSERT_TRUE(PlayerLoader::SeedDeviceCopy(dir / "seed.byte", error)) << error;
    PlayerLoader::Load();
    EXPECT_EQ(PlayerLoader::Player()->Coins, 4321);

    // A value that cannot be read makes seeding return false with the file's name in the error,
    // and a missing file is refused too.
    Testing::WriteText(dir / "junk.xml", "<PlayerData><Coins>x</Coins></PlayerData>");
    EXPECT_FALSE(PlayerLoader::SeedDeviceCopy(dir / "junk.xml", error));
    EXPECT_NE(error.find("junk.xml"), std::string::npos);
    EXPECT_FALSE(PlayerLoader::SeedDeviceCopy(dir / "missing.xml", error));
}

}  // namespace
}  // namespace Gorsefield
