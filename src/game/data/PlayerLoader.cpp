#include "game/data/PlayerLoader.h"

#include <algorithm>

#include "engine/platform/AtomicFile.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/WallClock.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/Guid.h"
#include "game/data/ProfileCodec.h"
#include "game/data/xml/XmlValue.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {
constexpr const char* LogPrefix = "PLAYER LOADER -- ";
}

std::unique_ptr<PlayerLoader>& PlayerLoader::Slot() {
    static std::unique_ptr<PlayerLoader> slot;
    return slot;
}

PlayerLoader& PlayerLoader::Instance() {
    if (!Slot()) Slot() = std::make_unique<PlayerLoader>(Token{});
    return *Slot();
}

void PlayerLoader::ResetInstance() {
    if (!Slot()) return;
    PlayerLoader& self = *Slot();
    if (self._awaitingConnection)
        if (ConnectivityProbe* probe = self.Probe())
            probe->IsConnectedEvent().Detach(&PlayerLoader::LoadPlayerData);
    if (self._awaitingCloud)
        if (CloudProfileStore* store = self.CloudStore())
            store->PlayerLoadedEvent().Detach(&PlayerLoader::HandlePlayerLoaded);
    Slot().reset();
}

PlayerData* PlayerLoader::Player() {
    return Instance()._player.get();
}

void PlayerLoader::DropPlayer() {
    Instance()._player.reset();
}

void PlayerLoader::SetServices(ProfileServices services) {
    Instance()._services = std::move(services);
}

ConnectivityProbe* PlayerLoader::Probe() const {
    return _services.Connectivity ? _services.Connectivity() : nullptr;
}
AccountStatus* PlayerLoader::Accounts() const {
    return _services.Accounts ? _services.Accounts() : nullptr;
}
CloudProfileStore* PlayerLoader::CloudStore() const {
    return _services.CloudStore ? _services.CloudStore() : nullptr;
}

bool PlayerLoader::SignedInAndOnline() const {
    const AccountStatus* accounts = Accounts();
    const ConnectivityProbe* probe = Probe();
    return accounts && accounts->IsSignedIn() && probe && probe->IsConnected() && CloudStore();
}

void PlayerLoader::TellRoundController(const GolfClubData& club) const {
    if (_services.EquipRoundClub) _services.EquipRoundClub(club);
}

// --- Load -------------------------------------------------------------------------------

void PlayerLoader::Load() {
    PlayerLoader& self = Instance();
    // One load at a time: a second request while the first waits for an answer would
    // finish twice.
    if (self._awaitingConnection || self._awaitingCloud) return;
    if (ConnectivityProbe* probe = self.Probe()) {
        self._awaitingConnection = true;
        probe->IsConnectedEvent().Attach(&PlayerLoader::LoadPlayerData);
        probe->CheckConnection();
        return;
    }
    LoadPlayerData(false);
}

void PlayerLoader::LoadDeviceCopy() {
    // A load already running announces the profile itself.
    if (LoadPending()) return;
    LoadLocalPlayer();
}

bool PlayerLoader::LoadPending() {
    const PlayerLoader& self = Instance();
    return self._awaitingConnection || self._awaitingCloud;
}

void PlayerLoader::LoadPlayerData(bool hasInternetConnection) {
    PlayerLoader& self = Instance();
    if (self._awaitingConnection) {
        self._awaitingConnection = false;
        if (ConnectivityProbe* probe = self.Probe())
            probe->IsConnectedEvent().Detach(&PlayerLoader::LoadPlayerData);
    }
    CloudProfileStore* store = self.CloudStore();
    if (store && !self._awaitingCloud) {
        self._awaitingCloud = true;
        store->PlayerLoadedEvent().Attach(&PlayerLoader::HandlePlayerLoaded);
    }
    const AccountStatus* accounts = self.Accounts();
    if (store && accounts && accounts->IsAuthAvailable() && accounts->IsSignedIn() &&
        hasInternetConnection) {
        store->LoadPlayer();
        return;
    }
    LoadLocalPlayer();
}

void PlayerLoader::LoadLocalPlayer() {
    PlayerLoader& self = Instance();
    bool fromDevice = false;
    if (!self._player) {
        if (auto device = GetLocalPlayer()) {
            self._player = std::make_unique<PlayerData>(std::move(*device));
            fromDevice = true;
        } else {
            // Starting again after the old progress went aside unread: the player is told.
            self._oldProgressUntold = self._device.KeptAsideUnread();
            CreatePlayerData("");
        }
    }
    // Starting items a stored profile lacks are the game's, not the player's progress: their
    // saves keep its time stamp, so a newer cloud copy still wins the merge that follows.
    self._keepTimeStamp = fromDevice;
    self.GrantStartingItems();
    self._keepTimeStamp = false;
    self.SendPlayerLoadedEvent();
}

void PlayerLoader::GrantStartingItems() {
    CheckForUnlockedClubs();
    CheckForUnlockedBallTrails();
    CheckForTrophies();
    CheckForUpgrades();
}

std::optional<PlayerData> PlayerLoader::GetLocalPlayer() {
    CheckPlayerFolderExists();
    return Instance()._device.Read();
}

void PlayerLoader::HandlePlayerLoaded(const CloudAnswer& answer) {
    PlayerLoader& self = Instance();
    switch (answer.kind) {
        case CloudAnswer::Kind::Failed:
            // Nothing is known of the cloud copy: play the device copy, replace nothing.
            LoadLocalPlayer();
            return;
        case CloudAnswer::Kind::NoProfile:
            self.AdoptForCloud(answer.userId);
            return;
        case CloudAnswer::Kind::Found:
            if (!answer.player) {
                LoadLocalPlayer();
                return;
            }
            self.Reconcile(answer);
            return;
    }
}

void PlayerLoader::AdoptForCloud(const std::string& userId) {
    // Never an empty profile over the player's progress: the device copy is theirs.
    if (!_player) {
        if (auto device = GetLocalPlayer()) {
            _player = std::make_unique<PlayerData>(std::move(*device));
        } else {
            _oldProgressUntold = _device.KeptAsideUnread();
            CreatePlayerData(userId);
        }
    }
    GrantStartingItems();
    // Relabelled and saved, which uploads it as the account's first copy.
    if (_player->UserId.value_or("") != userId) CreatePlayerData(userId);
    SendPlayerLoadedEvent();
}

void PlayerLoader::Reconcile(const CloudAnswer& answer) {
    const PlayerData& cloud = *answer.player;
    // A profile already in play is the device copy, with every change made since it loaded.
    const bool inPlay = _player != nullptr;
    std::optional<PlayerData> device =
        inPlay ? std::optional<PlayerData>(*_player) : GetLocalPlayer();
    // The device copy wins only over an older cloud copy of the same account.
    const bool deviceWins = device && device->UserId == cloud.UserId &&
                            cloud.TimeStamp.CompareInstant(device->TimeStamp) < 0;
    const std::optional<std::string> deviceBytes =
        device ? EncodeProfile(*device) : std::optional<std::string>();
    if (deviceWins) {
        if (deviceBytes != answer.bytes) _device.KeepAside(answer.bytes, "cloud");
        if (!inPlay) _player = std::make_unique<PlayerData>(std::move(*device));
    } else {
        if (deviceBytes && *deviceBytes != answer.bytes) _device.KeepAside(*deviceBytes, "device");
        // In place, so whoever holds the profile in play sees the winner.
        if (inPlay) {
            *_player = cloud;
        } else {
            _player = std::make_unique<PlayerData>(cloud);
        }
        // The store keeps its own record: take trails of our own rather than share its.
        for (auto& trail : _player->OwnedBallTrails)
            if (trail) trail = std::make_shared<BallTrailData>(*trail);
        // The device holds the winner from now on, as it was stored.
        SaveLocalPlayer();
    }
    SendPlayerLoadedEvent();
    if (inPlay && !deviceWins) {
        // The menus show the coins and the shop what is owned: both change under them.
        UpdateCoins.Invoke(_player->Coins);
        UpdateStore.Invoke();
    }
}

void PlayerLoader::SendPlayerLoadedEvent() {
    if (_awaitingCloud) {
        _awaitingCloud = false;
        if (CloudProfileStore* store = CloudStore())
            store->PlayerLoadedEvent().Detach(&PlayerLoader::HandlePlayerLoaded);
    }
    OnLocalPlayerLoaded.Invoke();
}

// --- Save -------------------------------------------------------------------------------

void PlayerLoader::Save() {
    PlayerLoader& self = Instance();
    if (self._player && !self._keepTimeStamp) self._player->TimeStamp = Engine::WallClock::Now();
    SaveLocalPlayer();
    // The cloud gets the same save, and only the signed-in account's own profile.
    if (self._player && self.SignedInAndOnline() &&
        self._player->UserId.value_or("") == self.Accounts()->SignedInUserId())
        self.CloudStore()->UpdatePlayer(*self._player);
}

void PlayerLoader::SaveLocalPlayer() {
    CheckPlayerFolderExists();
    PlayerLoader& self = Instance();
    if (!self._player) return;
    ++self._saveAttempts;
    // Encoded here, written by the device copy's writer: the frame does not wait on the disk.
    std::string error;
    if (!self._device.WriteLater(*self._player, &error))
        Engine::Log::Error(std::string(LogPrefix) + "the profile was not saved: " + error);
}

void PlayerLoader::FinishSaves() {
    if (Slot()) Slot()->_device.FinishWrites();
    Engine::PlayerPrefs::FinishSaves();
}

SaveProblem PlayerLoader::SaveFailure() {
    return Instance()._device.LastSaveProblem();
}

void PlayerLoader::RetryFailedSave() {
    if (SaveFailure() != SaveProblem::None) SaveLocalPlayer();
}

int PlayerLoader::SaveAttempts() {
    return Instance()._saveAttempts;
}

bool PlayerLoader::OldProgressKeptAside() {
    return Instance()._oldProgressUntold;
}

void PlayerLoader::OldProgressTold() {
    Instance()._oldProgressUntold = false;
}

bool PlayerLoader::CheckPlayerFolderExists() {
    return DeviceProfile::EnsureFolder();
}

bool PlayerLoader::SeedDeviceCopy(const std::filesystem::path& source, std::string& error) {
    std::string bytes;
    if (!Engine::AtomicFile::Read(source, bytes)) {
        error = source.string() + ": cannot read the profile to seed";
        return false;
    }
    std::string problem;
    if (auto player = ReadPlayerXml(bytes, &problem))
        return Instance()._device.Write(*player, &error);
    DecodeFailure failure = DecodeFailure::None;
    if (DecodeProfile(bytes, &failure, &problem))
        return Instance()._device.WriteBytes(bytes, &error);
    error = source.string() + ": not a profile (" + problem + ")";
    return false;
}

// --- Create and clear -------------------------------------------------------------------

PlayerData& PlayerLoader::CreatePlayerData(std::string_view playerID) {
    PlayerLoader& self = Instance();
    if (self._player) {
        self._player->UserId = std::string(playerID);
        Save();
        return *self._player;
    }
    auto player = std::make_unique<PlayerData>();
    player->ReferenceId = NewGuid();
    player->UniqueId = player->ReferenceId;
    player->Coins = 0;
    player->UserId = std::string(playerID);
    player->LongestDrive = 0.0f;
    player->TimeStamp = Engine::WallClock::Now();
    Engine::PlayerPrefs::DeleteKey(TallowmereConstants::GAME_LAUNCH_FIRST_TIME);
    self._player = std::move(player);
    self.GrantStartingItems();
    // The grants save while buying the starting items, before the trophy and upgrade
    // entries exist: write the whole new profile once more.
    SaveLocalPlayer();
    return *self._player;
}

void PlayerLoader::ClearData() {
    PlayerLoader& self = Instance();
    PlayerData* player = self._player.get();
    if (!player) return;
    player->Coins = 0;
    player->LongestDrive = 0.0f;
    player->OwnedClubs.clear();
    player->OwnedBallTrails.clear();
    player->TrophyStats.clear();
    player->Upgrades.clear();
    player->LastDailyReward = Engine::DateTime{};
    player->MonthlyRewards = 0;
    self.GrantStartingItems();
    Engine::PlayerPrefs::DeleteKey(TallowmereConstants::GAME_LAUNCH_FIRST_TIME);
    EquipClub(player->OwnedClubs.empty() ? nullptr : &player->OwnedClubs.front());
}

void PlayerLoader::CheckForTrophies() {
    PlayerData* player = Player();
    if (!player) return;
    for (std::size_t i = 0; i < Xml::EnumCount<TrophyStat>(); ++i) {
        const auto stat = static_cast<TrophyStat>(i);
        const bool present = std::any_of(player->TrophyStats.begin(), player->TrophyStats.end(),
                                         [&](const TrophyProgress& t) { return t.Stat == stat; });
        if (present) continue;
        TrophyProgress entry;
        entry.Stat = stat;
        player->TrophyStats.push_back(entry);
    }
}

void PlayerLoader::CheckForUpgrades() {
    PlayerData* player = Player();
    // A profile that lists some keys keeps exactly those.
    if (!player || !player->Upgrades.empty()) return;
    for (std::size_t i = 0; i < Xml::EnumCount<GameUpgrades>(); ++i) {
        Upgrade upgrade;
        upgrade.UpgradeKey = static_cast<GameUpgrades>(i);
        upgrade.Level = 0;
        player->Upgrades.push_back(upgrade);
    }
}

// --- Coins and small fields -------------------------------------------------------------

void PlayerLoader::AddCoins(int coinAmount) {
    if (!_player) {
        Engine::Log::Warning(std::string(LogPrefix) + "AddCoins without a profile");
        return;
    }
    // Summed wide: a large amount must clamp, not wrap.
    const long long sum = static_cast<long long>(_player->Coins) + coinAmount;
    _player->Coins = static_cast<int>(std::clamp<long long>(sum, 0, MaxCoins));
    UpdateCoins.Invoke(_player->Coins);
    Save();
}

std::optional<std::string> PlayerLoader::GetPlayerEmail() {
    const PlayerData* player = Player();
    return player ? player->Email : std::nullopt;
}

void PlayerLoader::ChangePlayerEmail(std::string_view email) {
    if (PlayerData* player = Player()) player->Email = std::string(email);
}

Engine::DateTime PlayerLoader::GetLastDailyReward() const {
    return _player ? _player->LastDailyReward : Engine::DateTime{};
}

void PlayerLoader::SetLastDailyReward(const Engine::DateTime& now) {
    if (_player) _player->LastDailyReward = now;
}

int PlayerLoader::GetMonthlyRewardsCollected() const {
    return _player ? _player->MonthlyRewards : 0;
}

void PlayerLoader::SetMonthlyRewardsCollected(int rewardsCollected) {
    if (_player) _player->MonthlyRewards = rewardsCollected;
}

Upgrade* PlayerLoader::GetUpgradeByStat(GameUpgrades stat) {
    if (!_player) return nullptr;
    for (Upgrade& upgrade : _player->Upgrades)
        if (upgrade.UpgradeKey == stat) return &upgrade;
    return nullptr;
}

}  // namespace Gorsefield
