#pragma once

#include <functional>
#include <string>

#include "engine/core/Event.h"
#include "game/data/GolfClubData.h"
#include "game/data/PlayerData.h"

namespace Gorsefield {

// What the profile store asks of the connectivity probe. Its answer to CheckConnection
// arrives through IsConnectedEvent.
class ConnectivityProbe {
public:
    virtual ~ConnectivityProbe() = default;
    virtual Engine::Event<bool>& IsConnectedEvent() = 0;
    virtual void CheckConnection() = 0;
    virtual bool IsConnected() const = 0;
};

// What the profile store asks of the account service.
class AccountStatus {
public:
    virtual ~AccountStatus() = default;
    virtual bool IsAuthAvailable() const = 0;
    virtual bool IsSignedIn() const = 0;
    // The signed-in account's user id; empty when nobody is signed in.
    virtual std::string SignedInUserId() const = 0;
};

// How a cloud load ended. Only NoProfile ("no such object") means the account has no cloud
// copy yet; any other failure says nothing about it, so the device copy is played and nothing
// is uploaded over a copy that could not be read.
struct CloudAnswer {
    enum class Kind { Found, NoProfile, Failed };
    Kind kind = Kind::Failed;
    const PlayerData* player = nullptr;  // Found: the profile, read and of this account
    std::string userId;                  // the account the load was for
    std::string bytes;                   // Found: the object as stored
};

// What the profile store asks of the cloud copy. The answer to LoadPlayer arrives through
// PlayerLoadedEvent on the main thread.
class CloudProfileStore {
public:
    virtual ~CloudProfileStore() = default;
    virtual Engine::Event<const CloudAnswer&>& PlayerLoadedEvent() = 0;
    virtual void LoadPlayer() = 0;
    virtual void UpdatePlayer(const PlayerData& player) = 0;
};

// How the profile store reaches the rest of the game. Each lookup runs when needed and may
// give null: a service whose component is not in the scene is skipped, as on a first start
// without network.
struct ProfileServices {
    std::function<ConnectivityProbe*()> Connectivity;
    std::function<AccountStatus*()> Accounts;
    std::function<CloudProfileStore*()> CloudStore;
    // The round controller's EquipClub: the club in play follows the profile.
    std::function<void(const GolfClubData&)> EquipRoundClub;
};

}  // namespace Gorsefield
