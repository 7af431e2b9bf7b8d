#pragma once

#include <vector>

#include "game/data/PlayerLoader.h"
#include "game/data/ProfileServices.h"

namespace Gorsefield::Testing {

// Online services under the test's control: the probe and the cloud answer only when told.
struct FakeProbe : ConnectivityProbe {
    Engine::Event<bool> event;
    bool connected = false;
    int checks = 0;
    Engine::Event<bool>& IsConnectedEvent() override { return event; }
    void CheckConnection() override { ++checks; }
    bool IsConnected() const override { return connected; }
    // The state changes before the event is raised, so a listener that asks IsConnected during the
    // call gets the same answer.
    void Answer(bool online) {
        connected = online;
        event.Invoke(online);
    }
};

struct FakeAccounts : AccountStatus {
    bool available = true;
    bool signedIn = false;
    std::string userId = "u1";
    bool IsAuthAvailable() const override { return available; }
    bool IsSignedIn() const override { return signedIn; }
    std::string SignedInUserId() const override { return signedIn ? userId : ""; }
};

struct FakeCloud : CloudProfileStore {
    Engine::Event<const CloudAnswer&> event;
    int loads = 0;
    // Copies, so coins changed later do not alter an upload already recorded.
    std::vector<PlayerData> uploads;
    Engine::Event<const CloudAnswer&>& PlayerLoadedEvent() override { return event; }
    void LoadPlayer() override { ++loads; }
    void UpdatePlayer(const PlayerData& player) override { uploads.push_back(player); }
    // A profile found in the cloud, or (null) a load that failed.
    void Answer(const PlayerData* player) {
        // The answer is a local that points at the caller's profile: a listener has to copy what
        // it wants before Invoke returns.
        CloudAnswer answer;
        answer.kind = player ? CloudAnswer::Kind::Found : CloudAnswer::Kind::Failed;
        answer.player = player;
        answer.userId = player ? player->UserId.value_or("") : "";
        event.Invoke(answer);
    }
    // With no profile to read the account from, the id is passed in.
    void AnswerNoProfile(const std::string& userId) {
        CloudAnswer answer;
        answer.kind = CloudAnswer::Kind::NoProfile;
        answer.userId = userId;
        event.Invoke(answer);
    }
};

struct FakeServices {
    FakeProbe probe;
    FakeAccounts accounts;
    FakeCloud cloud;
    std::vector<std::string> roundClubs;  // names handed to the round controller

    void Install() {
        ProfileServices services;
        services.Connectivity = [this] { return &probe; };
        services.Accounts = [this] { return &accounts; };
        services.CloudStore = [this] { return &cloud; };
        services.EquipRoundClub = [this](const GolfClubData& club) {
            roundClubs.push_back(club.Name.value_or(""));
        };
        PlayerLoader::SetServices(std::move(services));
    }
};

}  // namespace Gorsefield::Testing
