/*
 * Tests buying, upgrading, equipping and looking up clubs and ball trails through PlayerLoader.
 * Shop fills the catalogues with known prices and loads a fresh player, then each test sets the
 * coins, acts through the loader and checks the player, the saved file or the names sent to the
 * round controller. Clubs are copied into the player's list, while trails are shared with the
 * catalogue, so their flags are checked in different places.
 */
#include <gtest/gtest.h>

#include "game/data/DataTestSupport.h"
#include "game/data/FakeServices.h"
#include "game/data/ProfileCodec.h"

namespace Gorsefield {
namespace {

using Testing::DataTest;

// The first cost is the price of the club and the later ones are its upgrades. Power rises by 50 a
// step from 100, so costs of 300, 40 and 60 give steps of 150, 200 and 250.
GolfClubData Club(const char* id, const char* name, std::vector<int> costs, bool starter = false) {
    GolfClubData club;
    club.ReferenceId = club.UniqueId = id;
    club.Name = name;
    int power = 100;
    for (const int cost : costs) {
        UpgradeData step;
        step.Power = power += 50;
        step.Stages = 1;
        step.UpgradeCost = cost;
        club.UpgradeData.push_back(step);
    }
    club.UnlockedByDefault = starter;
    return club;
}

// Returned as a shared pointer because the catalogue and the player's list hold the same record.
std::shared_ptr<BallTrailData> Trail(const char* id, const char* name, int cost, bool starter) {
    auto trail = std::make_shared<BallTrailData>();
    trail->ReferenceId = trail->UniqueId = id;
    trail->Name = name;
    trail->Cost = cost;
    trail->ParticleEffectName = name;
    trail->UnlockedByDefault = starter;
    return trail;
}

// A small shop: a free starter and priced clubs and trails, with services that record what
// the round controller is told.
struct Shop : DataTest {
    Testing::FakeServices services;
    int storeUpdates = 0;

    // The catalogues must be in place before Load, which grants the starters from them. The store
    // listener is added last, so nothing raised during loading is counted.
    void SetUp() override {
        DataTest::SetUp();
        ClubCodex clubs;
        clubs.Clubs = {Club("aaaa0001", "Starter", {0, 100, 200}, true),
                       Club("bbbb0002", "Three Step", {300, 40, 60}),
                       Club("cccc0003", "Big", {1000, 500})};
        ClubCodex::SetInstance(std::move(clubs));
        BallTrailCodex trails;
        trails.BallTrailList = {Trail("ffff0001", "Plain", 0, true),
                                Trail("eeee0002", "Red", 200, false)};
        BallTrailCodex::SetInstance(std::move(trails));
        // No connectivity, account or cloud hook is set, so Load finishes at once from the device
        // and tests can use Player() straight away.
        ProfileServices hooks;
        hooks.EquipRoundClub = [this](const GolfClubData& c) {
            services.roundClubs.push_back(c.Name.value_or(""));
        };
        PlayerLoader::SetServices(std::move(hooks));
        PlayerLoader::Load();
        PlayerLoader::Instance().UpdateStore.Listen([this] { ++storeUpdates; });
    }
    PlayerData& Player() { return *PlayerLoader::Player(); }
    const GolfClubData& Catalogue(std::size_t i) { return ClubCodex::Instance().Clubs[i]; }
    // Decodes the file again, so a change that was made in memory but not saved is noticed.
    int SavedCoins() { return DecodeProfile(Testing::ReadText(DeviceProfile::File()))->Coins; }
};

// One coin short buys nothing and leaves 299; the exact price leaves 0; 450 leaves 150.
TEST_F(Shop, BuyingAClubNeedsItsWholePrice) {
    struct Case {
        int coins;
        bool bought;
        int left;
    };
    for (const Case c : {Case{299, false, 299}, Case{300, true, 0}, Case{450, true, 150}}) {
        // Drops the club bought by the case before and keeps the starter, which is first in the
        // list.
        Player().OwnedClubs.resize(1);
        Player().Coins = c.coins;
        storeUpdates = 0;
        PlayerLoader::PurchaseClub(Catalogue(1));
        GolfClubData* owned = PlayerLoader::GetPlayerClubData("bbbb0002");
        EXPECT_EQ(owned != nullptr, c.bought) << c.coins;
        EXPECT_EQ(Player().Coins, c.left);
        EXPECT_EQ(storeUpdates, c.bought ? 1 : 0);
        if (!owned) continue;
        EXPECT_EQ(SavedCoins(), c.left);
        EXPECT_EQ(owned->Level, 1);
        EXPECT_TRUE(owned->Owned && owned->Unlocked);
        EXPECT_FALSE(owned->Equipped);  // not a starting club
        EXPECT_FALSE(owned->UnlockedByDefault);
    }
}

// Level 1 is the purchase itself. From 1000 the club costs 300, then the steps cost 40 and 60,
// leaving 660 and 600; the third call finds no step left and takes nothing.
TEST_F(Shop, UpgradesArePricedByTheNextStepAndStopAtTheLast) {
    Player().Coins = 1000;
    PlayerLoader::PurchaseClub(Catalogue(1));
    // Refers into the player's own list, so it is good only as long as no club is added; the later
    // purchase fails and adds none.
    GolfClubData& owned = *PlayerLoader::GetPlayerClubData("bbbb0002");
    struct Step {
        int level;
        int coins;
    };
    for (const Step s : {Step{2, 660}, Step{3, 600}, Step{3, 600}}) {
        PlayerLoader::UpgradeClub(Catalogue(1));
        EXPECT_EQ(owned.Level, s.level);
        EXPECT_EQ(Player().Coins, s.coins);
    }
    EXPECT_EQ(storeUpdates, 3);  // the purchase and two upgrades
    // Not owned, or too poor: nothing happens.
    Player().Coins = 499;
    PlayerLoader::UpgradeClub(Catalogue(2));
    PlayerLoader::PurchaseClub(Catalogue(2));
    PlayerLoader::UpgradeClub(Catalogue(0));
    EXPECT_EQ(Player().Coins, 399);  // only the starter's 100 was paid
    EXPECT_EQ(PlayerLoader::GetPlayerClubData("aaaa0001")->Level, 2);
}

TEST_F(Shop, EquippingOneClubUnequipsTheRestAndTellsTheRoundControllerOnlyOfIt) {
    Player().Coins = 5000;
    PlayerLoader::PurchaseClub(Catalogue(1));
    PlayerLoader::PurchaseClub(Catalogue(2));
    // Forgets names recorded while buying, so that the list holds just what EquipClub sends.
    services.roundClubs.clear();
    const auto stampBefore = DecodeProfile(Testing::ReadText(DeviceProfile::File()))->TimeStamp;
    // Moves the clock, so a save made by EquipClub must carry a different stamp from the one read
    // above.
    Engine::WallClock::Pin(Testing::At(2024, 5, 18));
    PlayerLoader::EquipClub(&Catalogue(2));
    EXPECT_EQ(services.roundClubs, std::vector<std::string>{"Big"});
    EXPECT_EQ(PlayerLoader::GetEquippedClub()->Name, "Big");
    int equipped = 0;
    for (const auto& club : Player().OwnedClubs)
        equipped += club.Equipped;
    EXPECT_EQ(equipped, 1);
    EXPECT_NE(DecodeProfile(Testing::ReadText(DeviceProfile::File()))->TimeStamp, stampBefore);

    // Upgrading the club in use tells the round controller again; another club does not.
    services.roundClubs.clear();
    PlayerLoader::UpgradeClub(Catalogue(2));
    PlayerLoader::UpgradeClub(Catalogue(1));
    EXPECT_EQ(services.roundClubs, std::vector<std::string>{"Big"});
}

// The text asked for is searched for within the stored id, not the other way round: "0002" finds
// "bbbb0002", but "aaaa00012" is longer than "aaaa0001" and finds nothing. Empty text matches any
// id, so the first owned item is returned.
TEST_F(Shop, OwnedItemsAreFoundBySubstringOfTheirId) {
    Player().Coins = 5000;
    PlayerLoader::PurchaseClub(Catalogue(1));
    struct Case {
        const char* id;
        const char* name;  // null: none
    };
    for (const Case c :
         {Case{"aaaa0001", "Starter"}, Case{"0002", "Three Step"}, Case{"bb", "Three Step"},
          Case{"", "Starter"}, Case{"zz", nullptr}, Case{"aaaa00012", nullptr}}) {
        const GolfClubData* found = PlayerLoader::GetPlayerClubData(c.id);
        EXPECT_EQ(found ? *found->Name : "none", c.name ? c.name : "none") << c.id;
    }
    EXPECT_EQ(PlayerLoader::GetPlayerBallTrailData("")->Name, "Plain");
    // The catalogue's red trail has this text in its id but is not owned, so the search must stay
    // within the player's trails.
    EXPECT_EQ(PlayerLoader::GetPlayerBallTrailData("0002"), nullptr);
}

TEST_F(Shop, ABoughtTrailIsOwnedAndEquippedOnTheCatalogueRecordItself) {
    Player().Coins = 200;
    const auto red = BallTrailCodex::Instance().BallTrailList[1];
    PlayerLoader::PurchaseBallTrail(red);
    EXPECT_EQ(Player().Coins, 0);
    EXPECT_TRUE(red->Owned && red->Unlocked);
    // Compares pointers, not contents: the owned trail has to be the catalogue's record, or the
    // flags set on one would not show on the other.
    EXPECT_EQ(PlayerLoader::GetPlayerBallTrailData("eeee0002"), red);
    PlayerLoader::EquipBallTrail(*red);
    EXPECT_TRUE(red->Equipped);
    EXPECT_FALSE(BallTrailCodex::Instance().BallTrailList[0]->Equipped);
    EXPECT_EQ(PlayerLoader::GetEquippedBallTrail(), red);
    // Too poor for a second copy of anything priced.
    PlayerLoader::PurchaseBallTrail(red);
    EXPECT_EQ(Player().OwnedBallTrails.size(), 2u);
}

// The starter is owned from the start, so the choice is between 300 and 1000. Once the 300 club is
// bought, 1000 is the cheapest left.
TEST_F(Shop, DailyRewardBaseIsTheCheapestClubNotYetOwned) {
    EXPECT_EQ(PlayerLoader::GetDailyRewardCoinAmount(), 300);
    Player().Coins = 300;
    PlayerLoader::PurchaseClub(Catalogue(1));
    EXPECT_EQ(PlayerLoader::GetDailyRewardCoinAmount(), 1000);
    Player().Coins = 1000;
    PlayerLoader::PurchaseClub(Catalogue(2));
    EXPECT_EQ(PlayerLoader::GetDailyRewardCoinAmount(), 1000);  // all owned: the dearest
    // No priced club: no base, never a negative one that would take coins away.
    ClubCodex::SetInstance(ClubCodex{});
    EXPECT_EQ(PlayerLoader::GetDailyRewardCoinAmount(), 0);
}

TEST_F(Shop, RefreshTakesCatalogueStatsButKeepsThePlayersLevel) {
    Player().Coins = 300;
    PlayerLoader::PurchaseClub(Catalogue(1));
    GolfClubData& owned = *PlayerLoader::GetPlayerClubData("bbbb0002");
    // Three is the top level while there are three steps. After one is removed below, the level
    // has to come down to 2.
    owned.Level = 3;
    // The catalogue says false for this club, so the value surviving the refresh shows that it
    // belongs to the player's copy.
    owned.UnlockedByDefault = true;
    // Edits a copy and then swaps it in. The owned club is a separate copy, so it changes only
    // when UpdateClubData runs.
    ClubCodex changed = ClubCodex::Instance();
    changed.Clubs[1].Name = "Renamed";
    changed.Clubs[1].Power = 999;
    changed.Clubs[1].UpgradeData.pop_back();  // now two steps
    ClubCodex::SetInstance(std::move(changed));
    PlayerLoader::UpdateClubData();
    EXPECT_EQ(owned.Name, "Renamed");
    EXPECT_EQ(owned.Power, 999);
    EXPECT_EQ(owned.UpgradeData.size(), 2u);
    EXPECT_EQ(owned.Level, 2);  // capped to the steps there are
    EXPECT_TRUE(owned.UnlockedByDefault);
    EXPECT_TRUE(owned.Owned);
}

TEST_F(Shop, WithNothingEquippedTheClubInUseFallsBackOnAnOwnedOne) {
    Player().Coins = 300;
    PlayerLoader::PurchaseClub(Catalogue(1));
    for (auto& club : Player().OwnedClubs)
        club.Equipped = false;
    // Bought copies carry no UnlockedByDefault: the first owned club is used.
    EXPECT_EQ(PlayerLoader::GetEquippedClub()->Name, "Starter");
    // Falling back marks the chosen club as equipped, as the check on the second club shows, so
    // the starter's mark has to be cleared before the next fallback can be tried.
    Player().OwnedClubs[0].Equipped = false;
    Player().OwnedClubs[1].UnlockedByDefault = true;
    EXPECT_EQ(PlayerLoader::GetEquippedClub()->Name, "Three Step");
    EXPECT_TRUE(Player().OwnedClubs[1].Equipped);
    // Equipping "none" equips the clubs marked UnlockedByDefault and leaves the rest.
    Player().OwnedClubs[1].Equipped = false;
    // The first club is not marked UnlockedByDefault, so its staying equipped shows that the call
    // clears nothing.
    Player().OwnedClubs[0].Equipped = true;
    PlayerLoader::EquipClub(nullptr);
    EXPECT_TRUE(Player().OwnedClubs[0].Equipped && Player().OwnedClubs[1].Equipped);
    Player().OwnedClubs.clear();
    // With no clubs there is nothing to fall back on, and callers get null.
    EXPECT_EQ(PlayerLoader::GetEquippedClub(), nullptr);
}

// A new player has 0 coins, so a starter priced at 50 is out of reach even though it is marked as
// a default. The trail costs 0 and is still granted.
TEST_F(Shop, ANewPlayerWhoCannotPayAStarterIsNotGrantedIt) {
    ClubCodex clubs = ClubCodex::Instance();
    clubs.Clubs[0].UpgradeData[0].UpgradeCost = 50;
    ClubCodex::SetInstance(std::move(clubs));
    // Both the store and the files have to go, or Load would find the player made in SetUp and
    // grant nothing new.
    PlayerLoader::ResetInstance();
    std::filesystem::remove_all(dir / "data");
    PlayerLoader::Load();
    EXPECT_TRUE(Player().OwnedClubs.empty());
    EXPECT_EQ(Player().OwnedBallTrails.size(), 1u);
}

}  // namespace
}  // namespace Gorsefield
