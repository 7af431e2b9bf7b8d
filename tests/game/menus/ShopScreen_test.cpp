/*
 * Drives the shop inside a running game and checks the cards, the profile and the ball's trail
 * after purchases and equips. A test seeds a profile, starts the game and opens the shop, in that
 * order; some alter the catalogue, the price table or the profile between start and opening. It
 * then acts either through named buttons, which work only while they can be pressed, or by calling
 * a card's own purchase method, which skips that check. Results are read both from the cards and
 * from PlayerLoader, because the two have to agree.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/localization/LocalizedTerm.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/ui/ScrollView.h"
#include "game/course/BallTrail.h"
#include "game/course/GolfBallController.h"
#include "game/data/ClubCodex.h"
#include "game/data/UpgradeManager.h"
#include "game/menus/MenuTestSupport.h"
#include "game/menus/ShopMenuController.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield {
namespace {

using Testing::MenuGameTest;

// The catalogue's second club by price, the first one a new player can buy.
constexpr const char* kBirch = "Birch Driver";
constexpr int kBirchPrice = 1500;

struct ShopTest : MenuGameTest {
    // A returning player with `coins`, `edit` changing the profile further; the shop opened.
    template <class Edit>
    void OpenShopWith(int coins, Edit edit) {
        // The coins are set before edit runs, so edit sees them and may override them.
        SeedReturningPlayer([&](PlayerData& p) {
            p.Coins = coins;
            edit(p);
        });
        StartGame(false);
        Press("ShopButton");
    }
    void OpenShopWith(int coins) {
        OpenShopWith(coins, [](PlayerData&) {});
    }
    // Needs a started game, since the result of the search is dereferenced straight away.
    ShopMenuController& Shop() const {
        return *runtime->FindObjectOfType<ShopMenuController>(true);
    }
    // The index counts from zero while the button names count from one: ClubRow(1) is the card
    // behind "ClubRow2/PurchaseButton". An index out of range throws.
    ShopClubController& ClubRow(int index) const { return *Shop().ClubRows().at(index); }
    // Finds the card by its upgrade, so tests do not depend on the order of the list. When there
    // is no match the test is marked as failed and the first card is returned, only to have a
    // valid reference; the list must not be empty.
    ShopUpgradeController& UpgradeRow(GameUpgrades key) const {
        for (ShopUpgradeController* row : Shop().UpgradeRows())
            if (row->Data() && row->Data()->UpgradeKey == key) return *row;
        ADD_FAILURE() << "no upgrade row";
        return *Shop().UpgradeRows().front();
    }
    int Coins() const { return PlayerLoader::Player()->Coins; }
    // Not a mere query: when the button can be pressed, it is pressed. A true result therefore has
    // the button's effect, such as opening the shop or equipping a club, and a test that goes on
    // must allow for it.
    bool CanPress(const std::string& name) const {
        return Engine::PressButtonNamed(*runtime, name);
    }
    void Reopen() {
        Press("BackButton");
        Press("ShopButton");
    }
};

// Runs on both sides of the limit: 1500 coins pay for the second club, 1499 do not.
TEST_F(ShopTest, ClubCardsShowOwnedInColourTheRestAsSilhouettesWithPricesByWhatThePlayerCanPay) {
    struct Case {
        int coins;
        bool birchAffordable;
    } cases[] = {{kBirchPrice, true}, {kBirchPrice - 1, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.coins);
        Restart();
        OpenShopWith(c.coins);
        ASSERT_EQ(Shop().ClubRows().size(), ClubCodex::Instance().Clubs.size());
        // Cards stand side by side, one pitch apart, left to right.
        const auto x = [&](int i) {
            return ClubRow(i).GetComponent<Engine::RectTransform>()->AnchoredPosition();
        };
        // The first card sits at the origin, so the second card's x is the pitch itself and the
        // third must lie the same distance further on.
        EXPECT_EQ(x(0), Engine::Vector2(0.0f, 0.0f));
        EXPECT_GT(x(1).x, 0.0f);
        EXPECT_FLOAT_EQ(x(2).x - x(1).x, x(1).x);
        EXPECT_EQ(x(2).y, 0.0f);
        // The two greens alternate by position, starting with the even one at index 0.
        EXPECT_EQ(ClubRow(0).Background()->GetColor(),
                  Tallowmere::TallowmereConstants::BACKGROUND_EVEN_GREEN);
        EXPECT_EQ(ClubRow(1).Background()->GetColor(),
                  Tallowmere::TallowmereConstants::BACKGROUND_ODD_GREEN);

        // The starter club: owned, in colour, in use, with its next level's price.
        ShopClubController& starter = ClubRow(0);
        EXPECT_TRUE(starter.Owned());
        EXPECT_TRUE(starter.EquippedRow());
        EXPECT_EQ(starter.Parts().clubImage->GetColor(), Engine::Color::White());
        // 250 is the cost of the next level, not of the club, which is why the icon compared below
        // is the upgrade icon and not the coin.
        EXPECT_EQ(starter.Price(), 250);
        EXPECT_EQ(starter.Parts().purchaseIcon->GetSprite().Name(),
                  starter.Parts().upgradeIcon.Name());
        // The main button buys or equips; for a club already in use there is nothing left for it
        // to do.
        EXPECT_FALSE(starter.Parts().button->Interactable());
        EXPECT_TRUE(starter.Parts().equipParent->ActiveSelf());
        EXPECT_FALSE(starter.Parts().purchaseParent->ActiveSelf());

        // The next club: a black silhouette with the coin and its price.
        ShopClubController& birch = ClubRow(1);
        EXPECT_EQ(birch.Data().Name, kBirch);
        EXPECT_FALSE(birch.Owned());
        EXPECT_EQ(birch.Parts().clubImage->GetColor(), Engine::Color::Black());
        EXPECT_EQ(birch.Parts().purchaseIcon->GetSprite().Name(), birch.Parts().coinIcon.Name());
        EXPECT_EQ(birch.Parts().clubCost->Text(), std::to_string(kBirchPrice));
        EXPECT_EQ(birch.Affordable(), c.birchAffordable);
        EXPECT_EQ(birch.Parts().clubCost->GetColor(),
                  c.birchAffordable ? birch.Parts().canPay : birch.Parts().cannotPay);
        // With 1500 coins this press goes through and buys the club, so the checks of the
        // silhouette and its price have to come before it.
        EXPECT_EQ(CanPress("ClubRow2/PurchaseButton"), c.birchAffordable);
        // The dearer ones stay out of reach either way.
        EXPECT_FALSE(ClubRow(2).Affordable());
        EXPECT_FALSE(ClubRow(2).Parts().button->Interactable());
    }
}

TEST_F(ShopTest, BuyingAClubChargesItsPriceAndEquipsItInTheProfileAndOnTheCards) {
    OpenShopWith(2000);
    Press("ClubRow2/PurchaseButton");
    // 2000 - 1500 leaves 500 coins.
    EXPECT_EQ(Coins(), 2000 - kBirchPrice);
    const GolfClubData* equipped = PlayerLoader::GetEquippedClub();
    ASSERT_NE(equipped, nullptr);
    EXPECT_EQ(equipped->Name, kBirch);
    EXPECT_EQ(equipped->Level, 1);
    // The new club is in use but still on the second card: equipping does not reorder the list
    // while the shop is open.
    EXPECT_TRUE(ClubRow(1).EquippedRow());
    EXPECT_EQ(ClubRow(1).Parts().clubImage->GetColor(), Engine::Color::White());
    EXPECT_FALSE(ClubRow(0).EquippedRow());
    // The starter club can be equipped again, whatever the coins.
    EXPECT_TRUE(CanPress("ClubRow1/PurchaseButton"));
    // The check above has already pressed the button; this gives the change time to finish.
    Wait(0.5);
    EXPECT_EQ(PlayerLoader::GetEquippedClub()->Name, "Old Hickory");

    // Reopened, the list is rebuilt in order on the same cards: the club in use first.
    const std::vector<ShopClubController*> before = Shop().ClubRows();
    // The second card still holds the Birch Driver here, now owned, so this press equips it again.
    Press("ClubRow2/PurchaseButton");
    Reopen();
    // Compares pointers: the same card objects must come back, only with other clubs on them.
    EXPECT_EQ(Shop().ClubRows(), before);
    EXPECT_EQ(ClubRow(0).Data().Name, kBirch);
    EXPECT_EQ(ClubRow(1).Data().Name, "Old Hickory");
}

TEST_F(ShopTest, AnOwnedClubsPriceTagBuysItsNextLevelAndTheSwingTakesItsStats) {
    OpenShopWith(300);
    ShopClubController& starter = ClubRow(0);
    ASSERT_EQ(starter.Price(), 250);
    Press("ClubRow1/UpgradeButton");
    // 300 - 250 leaves 50, too little for the following level at 600, hence the refused colour and
    // the dead button below.
    EXPECT_EQ(Coins(), 50);
    EXPECT_EQ(starter.OwnedCopy()->Level, 2);
    EXPECT_EQ(starter.Parts().clubPower->Text(), "450");
    EXPECT_EQ(starter.Price(), 600);
    EXPECT_EQ(starter.Parts().clubCost->GetColor(), starter.Parts().cannotPay);
    EXPECT_FALSE(CanPress("ClubRow1/UpgradeButton"));
    EXPECT_TRUE(starter.EquippedRow());
    // The swing reads its club from PlayerManager, so the new level has to arrive there as well as
    // in the profile.
    EXPECT_EQ(PlayerManager::Instance()->ActiveClub().Level, 2);
    // A club not owned has no level to buy: its tag only shows the price.
    EXPECT_FALSE(ClubRow(1).Parts().upgradeButton->Interactable());
}

TEST_F(ShopTest, TheListsAreHeldAtTheirStartForHalfASecondAfterOpening) {
    SeedReturningPlayer([](PlayerData& p) { p.Coins = 0; });
    StartGame(false);
    // Opens the shop with a bare press and a single step, so that the half second has barely begun
    // when the lock is checked.
    ASSERT_TRUE(CanPress("ShopButton"));
    runtime->Step();
    Engine::ScrollView* clubs =
        runtime->FindIncludingInactive("ClubTabContainer/List")->GetComponent<Engine::ScrollView>();
    ASSERT_TRUE(Shop().ScrollLocked());
    // Pushes the list to its far end; while the lock holds, the next step must bring it back to 0.
    clubs->SetNormalizedPosition({1.0f, 0.5f});
    runtime->Step();
    EXPECT_FLOAT_EQ(clubs->NormalizedPosition().x, 0.0f);
    // 0.6 seconds is just past the half second; from here the same push has to stay.
    Wait(0.6);
    EXPECT_FALSE(Shop().ScrollLocked());
    clubs->SetNormalizedPosition({1.0f, 0.5f});
    runtime->Step();
    EXPECT_FLOAT_EQ(clubs->NormalizedPosition().x, 1.0f);
}

TEST_F(ShopTest, ARefusedPurchaseChangesNothingAndSavesNothing) {
    OpenShopWith(kBirchPrice - 1);
    // Counted after the shop has opened, so saves made on the way there do not matter.
    const int saves = PlayerLoader::SaveAttempts();
    EXPECT_FALSE(CanPress("ClubRow2/PurchaseButton"));
    // Even called past the button (a tap in the frame the coins changed), nothing happens.
    ClubRow(1).Purchase();
    EXPECT_EQ(Coins(), kBirchPrice - 1);
    EXPECT_EQ(PlayerLoader::SaveAttempts(), saves);
    EXPECT_FALSE(ClubRow(1).Owned());
    EXPECT_FALSE(ClubRow(1).EquippedRow());
    EXPECT_EQ(ClubRow(1).Parts().clubImage->GetColor(), Engine::Color::Black());
    EXPECT_EQ(PlayerLoader::GetEquippedClub()->Name, "Old Hickory");
    EXPECT_TRUE(ClubRow(0).EquippedRow());
}

TEST_F(ShopTest, ADoubleTapBuysOnce) {
    // Enough coins for two clubs, so a lack of money cannot be what stops the second call. One
    // purchase leaves 1500 coins and two clubs, the starter included.
    OpenShopWith(2 * kBirchPrice);
    ClubRow(1).Purchase();
    ClubRow(1).Purchase();
    EXPECT_EQ(Coins(), kBirchPrice);
    EXPECT_EQ(PlayerLoader::Player()->OwnedClubs.size(), 2u);
}

TEST_F(ShopTest, ReopeningNeverLeavesACardAttachedTwice) {
    // 4500 coins would pay for three purchases, so a repeated one would show in the balance
    // instead of being refused for want of coins.
    OpenShopWith(3 * kBirchPrice);
    for (int i = 0; i < 3; ++i)
        Reopen();
    // Each attachment left over would buy the club once more.
    Press("ClubRow2/PurchaseButton");
    EXPECT_EQ(Coins(), 2 * kBirchPrice);
    EXPECT_EQ(PlayerLoader::Player()->OwnedClubs.size(), 2u);
}

TEST_F(ShopTest, ANegativePriceIsNeverAffordableAndNeverPaysThePlayer) {
    SeedReturningPlayer([](PlayerData& p) { p.Coins = 100; });
    StartGame(false);
    // Changed before the shop opens, so that the card is filled with the broken price. A plain
    // comparison would accept it, as 100 is more than -500, and paying it would raise the coins to
    // 600.
    ClubCodex::Instance().Clubs.at(1).UpgradeData.at(0).UpgradeCost = -500;
    Press("ShopButton");
    ShopClubController& broken = ClubRow(1);
    ASSERT_EQ(broken.Price(), -500);
    EXPECT_FALSE(broken.Affordable());
    EXPECT_FALSE(broken.Parts().button->Interactable());
    broken.Purchase();
    // Goes past the card to the profile, which has to refuse the price on its own.
    PlayerLoader::PurchaseClub(broken.Data());
    EXPECT_EQ(Coins(), 100);
    EXPECT_FALSE(broken.Owned());
}

TEST_F(ShopTest, WithoutAnyClubTheShopStillOpensWithNothingEquipped) {
    SeedReturningPlayer([](PlayerData& p) { p.Coins = 0; });
    StartGame(false);
    // Emptied in the live profile after the start and before the shop opens, so the cards are
    // built with no club owned or equipped.
    PlayerLoader::Player()->OwnedClubs.clear();
    ASSERT_EQ(PlayerLoader::GetEquippedClub(), nullptr);
    Press("ShopButton");
    ASSERT_FALSE(Shop().ClubRows().empty());
    for (const ShopClubController* row : Shop().ClubRows())
        EXPECT_FALSE(row->EquippedRow()) << *row->Data().Name;
    // With no club to equip, opening must still not leave the buttons locked.
    EXPECT_FALSE(Shop().ButtonLock());
}

TEST_F(ShopTest, BuyingAnUpgradeLevelRaisesItAndRecoloursEveryOtherUpgradeForTheCoinsLeft) {
    OpenShopWith(700);
    // The open page's tab is the one that cannot be pressed.
    EXPECT_FALSE(CanPress("ClubsTabButton"));
    Press("UpgradesTabButton");
    EXPECT_FALSE(CanPress("UpgradesTabButton"));
    EXPECT_EQ(Shop().OpenTab(), ShopTabs::upgrades);
    ShopUpgradeController& power = UpgradeRow(GameUpgrades::basePower);
    ShopUpgradeController& slams = UpgradeRow(GameUpgrades::numSlams);
    EXPECT_EQ(power.Price(), 600);
    EXPECT_TRUE(slams.CheckPlayerCoins());

    // The button's path is built from the card's own object name, so the upgrade's place in the
    // list does not matter.
    Press(power.GetGameObject().Name() + "/PurchaseButton");
    // 700 - 600 leaves 100. The slam cost 400 and was within reach before, so its card has to
    // change although nothing was bought on it.
    EXPECT_EQ(Coins(), 100);
    EXPECT_EQ(PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::basePower)->Level, 1);
    EXPECT_EQ(power.Data()->Level, 1);
    // Checks the parameter handed to the text first, then the text the player reads.
    EXPECT_EQ(*power.Parts().currentLevel->GetParameterValue("LEVEL"), "1");
    EXPECT_EQ(
        power.Parts().currentLevel->GetGameObject().GetComponent<Engine::LocalizedTerm>()->Text(),
        "Level 1");
    // At level 1 the first pip is lit and the second is not.
    EXPECT_EQ(power.Parts().levelPips[0]->GetColor(), power.Parts().pipOn);
    EXPECT_EQ(power.Parts().levelPips[1]->GetColor(), power.Parts().pipOff);
    EXPECT_EQ(power.Price(), 1600);
    EXPECT_FALSE(power.Parts().purchaseButton->Interactable());
    // 100 coins left: the slam's 400 is out of reach now.
    EXPECT_FALSE(slams.CheckPlayerCoins());
    EXPECT_EQ(slams.Parts().cost->GetColor(), slams.Parts().cannotPay);
    EXPECT_FALSE(slams.Parts().purchaseButton->Interactable());

    // Switching tabs keeps both lists as they were.
    Press("ClubsTabButton");
    Press("UpgradesTabButton");
    // Compares addresses: the card must be the same object after the switch, not a rebuilt one.
    EXPECT_EQ(&UpgradeRow(GameUpgrades::basePower), &power);
    EXPECT_EQ(power.Data()->Level, 1);
}

TEST_F(ShopTest, AnUpgradeAtTheTopLevelShowsItsLabelNoPriceAndCannotBeBought) {
    // A million coins rule out money as the reason for the refusal; level 5 is the top.
    OpenShopWith(1'000'000, [](PlayerData& p) {
        for (Upgrade& u : p.Upgrades)
            if (u.UpgradeKey == GameUpgrades::holeReward) u.Level = 5;
    });
    ShopUpgradeController& reward = UpgradeRow(GameUpgrades::holeReward);
    EXPECT_TRUE(reward.AtTopLevel());
    EXPECT_TRUE(reward.Parts().maxLevel->ActiveSelf());
    EXPECT_FALSE(reward.Parts().cost->GetGameObject().ActiveSelf());
    EXPECT_FALSE(reward.Parts().coinImage->GetGameObject().ActiveSelf());
    EXPECT_FALSE(reward.Parts().purchaseButton->Interactable());
    // Called past the disabled button, the card must still leave level and coins alone.
    reward.OnPurchaseClicked();
    EXPECT_EQ(PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::holeReward)->Level, 5);
    EXPECT_EQ(Coins(), 1'000'000);
}

TEST_F(ShopTest, ALevelMissingFromThePriceTableIsFreeAndCanBeBought) {
    SeedReturningPlayer([](PlayerData& p) { p.Coins = 0; });
    StartGame(false);
    // An empty table, unlike a missing UpgradeManager, gives a price of 0, which 0 coins cover.
    UpgradeManager::Instance()->SetUpgradeCosts({});
    Press("ShopButton");
    ShopUpgradeController& flags = UpgradeRow(GameUpgrades::holeFrequency);
    EXPECT_EQ(flags.Price(), 0);
    EXPECT_EQ(flags.Parts().cost->Text(), "0");
    EXPECT_EQ(flags.Parts().cost->GetColor(), flags.Parts().canPay);
    flags.OnPurchaseClicked();
    EXPECT_EQ(PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::holeFrequency)->Level, 1);
    EXPECT_EQ(Coins(), 0);
}

TEST_F(ShopTest, APurchaseTheProfileDoesNotMakeUnlocksTheCardAgain) {
    OpenShopWith(5000);
    // Without the price table the profile refuses every level, so no coin change follows.
    runtime->Destroy(*UpgradeManager::Instance());
    Wait(0.1);
    ASSERT_EQ(UpgradeManager::Instance(), nullptr);
    ShopUpgradeController& slams = UpgradeRow(GameUpgrades::numSlams);
    slams.OnPurchaseClicked();
    EXPECT_EQ(PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::numSlams)->Level, 0);
    EXPECT_EQ(Coins(), 5000);
    // No change of coins arrives to refresh the card, so the refused purchase itself has to
    // release the lock, or the button would stay dead.
    EXPECT_FALSE(slams.ButtonLocked());
    EXPECT_TRUE(slams.Parts().purchaseButton->Interactable());
}

TEST_F(ShopTest, ABoughtAndEquippedTrailIsTheOneTheBallWears) {
    OpenShopWith(600);
    Press("TrailsTabButton");
    EXPECT_FALSE(CanPress("TrailRow2/EquipButton"));  // not the player's yet
    Press("TrailRow2/PurchaseButton");
    EXPECT_EQ(Coins(), 0);
    ShopBallTrailController& dots = *Shop().TrailRows().at(1);
    EXPECT_TRUE(dots.Owned());
    // Unlike a club, a bought trail is not equipped by the purchase; that takes its own button.
    EXPECT_FALSE(dots.EquippedRow());
    EXPECT_FALSE(dots.Parts().purchaseButton->GetGameObject().ActiveSelf());
    // Other trails the player cannot pay for now are red.
    EXPECT_FALSE(Shop().TrailRows().at(2)->Affordable());

    Press("TrailRow2/EquipButton");
    EXPECT_TRUE(dots.EquippedRow());
    EXPECT_FALSE(Shop().TrailRows().at(0)->EquippedRow());
    EXPECT_EQ(PlayerLoader::GetEquippedBallTrail()->Name, "Polka Dots");
    // Only the preview of the trail in use runs, so equipping starts this one and stops the first.
    EXPECT_TRUE(dots.Parts().preview->Playing());
    EXPECT_FALSE(Shop().TrailRows().at(0)->Parts().preview->Playing());

    // The ball puts on the trail's particles at once, for the next round.
    auto* ball = runtime->FindObjectOfType<GolfBallController>();
    ASSERT_NE(ball, nullptr);
    Engine::Transform* worn = ball->GetTransform().Find("Particles");
    ASSERT_NE(worn, nullptr);
    // Loads the preset from the content folder separately and compares a colour, which shows that
    // the ball wears this trail's particles and not merely some.
    BallTrailPreset dotsPreset;
    std::string error;
    const auto root = runtime->GetSubsystem<Engine::SpriteLibrary>().ContentRoot();
    ASSERT_TRUE(LoadBallTrailPreset(*TrailPresetPath(root, "DotsTrail"), dotsPreset, error));
    EXPECT_EQ(worn->GetGameObject().GetComponent<Engine::ParticleSystem>()->Config().startColorMin,
              dotsPreset.config.startColorMin);
}

}  // namespace
}  // namespace Gorsefield
