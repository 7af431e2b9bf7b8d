#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Event.h"
#include "engine/platform/DateTime.h"
#include "game/data/BallTrailData.h"
#include "game/data/DeviceProfile.h"
#include "game/data/GameUpgrades.h"
#include "game/data/GolfClubData.h"
#include "game/data/PlayerData.h"
#include "game/data/ProfileServices.h"
#include "game/data/TrophyData.h"
#include "game/data/TrophyProgress.h"

namespace Gorsefield {

// Holds the player's profile for the whole process: creates it for a new player, loads it at
// start-up (device copy, or the cloud copy reconciled with it), saves it after every change
// that matters, and carries the operations on coins, owned clubs and trails, upgrades, trophy
// progress and the daily-reward fields. One per process, created on first use; not a scene
// object. Everything runs on the main thread but the disk writes of saves.
class PlayerLoader {
public:
    static PlayerLoader& Instance();
    // Tests: forget the profile, the services and every listener.
    static void ResetInstance();

    // The profile in memory; null until a load or CreatePlayerData put one there.
    static PlayerData* Player();
    // Forgets the profile in memory (a sign-in to another account, a sign-out), so the next
    // load starts afresh. The device copy stays.
    static void DropPlayer();

    Engine::Event<> UpdateStore;          // after a club or trail purchase or a club upgrade
    Engine::Event<int> UpdateCoins;       // the new balance, after AddCoins
    Engine::Event<> OnLocalPlayerLoaded;  // a load put a profile in place
    Engine::Event<> OnBallTrailEquipped;  // after EquipBallTrail, so the ball can wear it

    static void SetServices(ProfileServices services);

    // --- Profile store ---------------------------------------------------------------
    // Starts loading; the outcome is announced by OnLocalPlayerLoaded. Without a
    // connectivity probe the device copy (or a new profile) is loaded at once.
    static void Load();
    // Start-up: the device copy (or a new profile) goes in place and is announced at once,
    // so nothing waits on the network. A Load() after it merges the cloud copy by the same
    // rules once the probe answers, into the profile in play, and announces it again.
    static void LoadDeviceCopy();
    // A load waits for the probe or the cloud copy; its announcement is still to come.
    static bool LoadPending();
    static void Save();
    static PlayerData& CreatePlayerData(std::string_view playerID);
    static void ClearData();
    void SendPlayerLoadedEvent();

    // New balance = Coins + amount, kept within 0..MaxCoins; raises UpdateCoins and saves.
    void AddCoins(int coinAmount);
    static constexpr int MaxCoins = 9'999'999;

    static std::optional<std::string> GetPlayerEmail();
    static void ChangePlayerEmail(std::string_view email);

    Engine::DateTime GetLastDailyReward() const;
    void SetLastDailyReward(const Engine::DateTime& now);
    int GetMonthlyRewardsCollected() const;
    void SetMonthlyRewardsCollected(int rewardsCollected);

    Upgrade* GetUpgradeByStat(GameUpgrades stat);

    // Steps of the load, public as the services call back into them.
    static void LoadPlayerData(bool hasInternetConnection);
    static void LoadLocalPlayer();
    static std::optional<PlayerData> GetLocalPlayer();
    static void HandlePlayerLoaded(const CloudAnswer& answer);
    static void SaveLocalPlayer();
    static bool CheckPlayerFolderExists();
    static void CheckForTrophies();
    static void CheckForUpgrades();

    // Saves are written off the game thread, in order; this waits until the last is on disk,
    // the preferences' too. Quitting waits for it as well.
    static void FinishSaves();
    // Why the profile cannot be saved, while its saves fail; None once one succeeds (as far
    // as the saves written so far tell).
    static SaveProblem SaveFailure();
    // Saves again when the last save failed (the menu's notice asks once a minute).
    static void RetryFailedSave();
    // How many saves of the device copy were tried, so a retry timer can restart after each.
    static int SaveAttempts();
    // This start found only progress it could not read, kept it aside and began a new
    // profile; true until OldProgressTold() says the player has seen it.
    static bool OldProgressKeptAside();
    static void OldProgressTold();

    // Harness and tests: replace the device copy with a profile file (XML text or the
    // encrypted form), checked to read as a profile first.
    static bool SeedDeviceCopy(const std::filesystem::path& source, std::string& error);

    // --- Upgrades --------------------------------------------------------------------
    // One more level of `stat`, paid at the price table's price for the new level.
    void UpgradeStat(GameUpgrades stat);

    // --- Trophy progress -------------------------------------------------------------
    TrophyProgress* GetTrophyProgress(TrophyStat stat);
    // Advances the tiers of tp's statistic; one call can pass several tiers.
    void CheckForUnlock(const TrophyProgress& tp);
    // Progress minus the targets of the tiers before `currentTier`, never below 0.
    static int GetActualProgress(const TrophyData& data, const TrophyTier& currentTier,
                                 const TrophyProgress& progress);
    bool CheckForUnclaimedRewards() const;
    // True when `level` is the tier t offers: reached and not yet paid.
    static bool HasClaimWaiting(const TrophyProgress& t, TrophyLevels level);
    // Records the claim and pays tier.Reward (which saves) when that tier is waiting; false,
    // and nothing changes, otherwise.
    bool ClaimReward(TrophyStat stat, const TrophyTier& tier);

    // --- Owned clubs and trails ------------------------------------------------------
    static void PurchaseClub(const GolfClubData& data);
    static void UpgradeClub(const GolfClubData& data);
    // Null equips every owned club marked UnlockedByDefault.
    static void EquipClub(const GolfClubData* data);
    // The first owned club whose UniqueId contains clubID.
    static GolfClubData* GetPlayerClubData(std::string_view clubID);
    // The club in use; null only while no profile is loaded or nothing is owned.
    static GolfClubData* GetEquippedClub();
    static void CheckForUnlockedClubs();
    static void UpdateClubData();
    static int GetDailyRewardCoinAmount();

    static void PurchaseBallTrail(const std::shared_ptr<BallTrailData>& data);
    static void EquipBallTrail(const BallTrailData& data);
    static std::shared_ptr<BallTrailData> GetPlayerBallTrailData(std::string_view ballID);
    static std::shared_ptr<BallTrailData> GetEquippedBallTrail();
    static void CheckForUnlockedBallTrails();

private:
    struct Token {};

public:
    explicit PlayerLoader(Token) {}

private:
    PlayerLoader(const PlayerLoader&) = delete;
    PlayerLoader& operator=(const PlayerLoader&) = delete;

    static std::unique_ptr<PlayerLoader>& Slot();
    ConnectivityProbe* Probe() const;
    AccountStatus* Accounts() const;
    CloudProfileStore* CloudStore() const;
    bool SignedInAndOnline() const;
    // The cloud account has no copy yet: the device copy (or a new profile) becomes its own.
    void AdoptForCloud(const std::string& userId);
    // The cloud copy won or lost against the device copy: the loser is kept aside.
    void Reconcile(const CloudAnswer& answer);
    void GrantStartingItems();
    void TellRoundController(const GolfClubData& club) const;

    std::unique_ptr<PlayerData> _player;
    ProfileServices _services;
    DeviceProfile _device;
    bool _awaitingConnection = false;
    bool _awaitingCloud = false;
    bool _oldProgressUntold = false;
    bool _keepTimeStamp = false;  // saves of the starting items granted to a loaded profile
    int _saveAttempts = 0;
};

}  // namespace Gorsefield
