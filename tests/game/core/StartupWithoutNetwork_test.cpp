#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "engine/support/LocalServers.h"
#include "game/core/LoadingManager.h"
#include "game/data/DataTestSupport.h"
#include "game/data/FakeServices.h"
#include "game/data/ProfileCodec.h"
#include "game/scenes/SceneContent.h"
#include "game/services/ConnectionManager.h"

namespace Gorsefield {
namespace {

using Testing::At;

// A probe host that takes the connection and answers only once the test lets it.
struct HeldProbe {
    std::atomic<bool> release{false};
    ::Testing::RawServer server{[this](int socket) {
        ::Testing::RawServer::ReadRequest(socket);
        while (!release)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        ::Testing::RawServer::Send(
            socket, "HTTP/1.1 204 No Content\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
    }};
};

struct StartupWithoutNetwork : Testing::DataTest {
    static PlayerData Profile(const Engine::DateTime& stamp, int coins) {
        PlayerData p;
        p.ReferenceId = p.UniqueId = std::string("ref-u1");
        p.UserId = "u1";
        p.TimeStamp = stamp;
        p.Coins = coins;
        return p;
    }
};

// The start-up's curtain comes down on the device copy while the probe's host holds its
// answer back, and the newer cloud copy still wins, in place, once the host answers.
TEST_F(StartupWithoutNetwork, TheMenuComesOnTheDeviceCopyAndTheCloudCopyMergesWhenTheHostAnswers) {
    HeldProbe probe;
    Engine::Settings::Set("connectivity_probe_host", probe.server.Url());
    Engine::Settings::Set("network_timeout_ms", "60000");
    const auto noon = At(2024, 5, 1, 12, 0, 0);
    ASSERT_TRUE(DeviceProfile().Write(Profile(noon, 111)));

    Engine::Runtime& rt = *runtime;
    rt.GetApplication().targetFrameRate = 30;
    RegisterScenes(rt.GetScenes());
    Engine::GameObject& managers = rt.CreateObject("Managers");
    rt.DontDestroyOnLoad(managers);
    auto& loading = managers.AddComponent<LoadingManager>();
    auto& connection = managers.AddComponent<ConnectionManager>();
    Testing::FakeServices services;
    services.accounts.signedIn = true;
    ProfileServices profileServices;
    profileServices.Connectivity = [&connection]() -> ConnectivityProbe* { return &connection; };
    profileServices.Accounts = [&services]() -> AccountStatus* { return &services.accounts; };
    profileServices.CloudStore = [&services]() -> CloudProfileStore* { return &services.cloud; };
    PlayerLoader::SetServices(std::move(profileServices));
    std::uint64_t gameplayFrame = 0;
    rt.GetScenes().ActiveSceneChanged.Listen([&gameplayFrame](Engine::Scene, Engine::Scene now) {
        if (now.name == "Gameplay") gameplayFrame = Engine::Time::FrameCount();
    });
    rt.Step();  // frame 0

    loading.LoadScene("Gameplay", true);
    const PlayerData* inPlay = PlayerLoader::Player();
    ASSERT_NE(inPlay, nullptr);
    EXPECT_EQ(inPlay->Coins, 111);
    // As fast as with no network at all: two seconds, then the scene (see LoadingManager_test).
    while (Engine::Time::FrameCount() < 62)
        rt.Step();
    EXPECT_EQ(gameplayFrame, 61u);
    EXPECT_FALSE(loading.IsLoading());
    EXPECT_EQ(connection.ProbesRunning(), 1);
    EXPECT_TRUE(PlayerLoader::LoadPending());
    EXPECT_EQ(services.cloud.loads, 0);

    probe.release = true;
    for (int i = 0; i < 5000 && services.cloud.loads == 0; ++i) {
        rt.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    ASSERT_EQ(services.cloud.loads, 1);
    const PlayerData cloud = Profile(noon.AddDays(1), 222);
    services.cloud.Answer(&cloud);
    EXPECT_FALSE(PlayerLoader::LoadPending());
    EXPECT_EQ(PlayerLoader::Player(), inPlay);
    EXPECT_EQ(inPlay->Coins, 222);
    EXPECT_EQ(DecodeProfile(Testing::ReadText(DeviceProfile::File()))->Coins, 222);
    // The start-up let go of the load once the merge was announced.
    EXPECT_FALSE(PlayerLoader::Instance().OnLocalPlayerLoaded.HasListeners());
}

}  // namespace
}  // namespace Gorsefield
