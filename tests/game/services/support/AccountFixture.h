/*
 * Runs the game's connection, sign-in and storage managers inside a test process, against servers
 * on this computer. AccountPeerTest starts the servers and writes their addresses into the
 * settings; a test then builds a Machine, which creates the runtime and its managers. The test
 * scripts an identity through a provider's `answer`, calls the managers through the raw pointers,
 * and waits with StepUntil, Settle or LoadProfile, which step the runtime. Settings, data path and
 * PlayerLoader are shared by the whole process, so one Machine must be gone before the next is
 * built.
 */
#pragma once

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <memory>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/support/LocalServers.h"
#include "engine/support/ScratchDir.h"
#include "game/data/DataTestSupport.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/ConnectionManager.h"
#include "game/services/StorageManager.h"
#include "game/services/support/AuthEmulator.h"
#include "game/services/support/StorageProtocolServer.h"

namespace Gorsefield::Testing {

// A provider whose sign-in hands over whatever the test put in `answer`.
struct ScriptedProvider : ProviderSignIn {
    ProviderResult answer;
    int calls = 0;
    bool Available() const override { return true; }
    Engine::Routine SignIn(Engine::Component&, ProviderResult* result) override {
        ++calls;
        *result = answer;
        co_return;
    }
};

// The credential reads "id_token=<token>&providerId=google.com". The token is base64url text
// joined by dots, so it can stand between "=" and "&" without escaping.
inline ProviderResult GoogleIdentity(const std::string& sub, const std::string& email) {
    return {ProviderOutcome::Signed,
            "id_token=" + UnsignedJwt({{"sub", sub}, {"email", email}, {"email_verified", true}}) +
                "&providerId=google.com",
            email};
}
// Unlike the Google token, this one carries no email_verified claim.
inline ProviderResult FacebookIdentity(const std::string& sub, const std::string& email) {
    return {
        ProviderOutcome::Signed,
        "id_token=" + UnsignedJwt({{"sub", sub}, {"email", email}}) + "&providerId=facebook.com",
        email};
}

// One machine of the player's: a data folder and the managers that start with the game, its
// providers scripted. Only one lives at a time (the data folder is process-wide).
struct Machine {
    std::unique_ptr<Engine::Runtime> runtime;
    ConnectionManager* connection = nullptr;
    AuthenticationManager* auth = nullptr;
    StorageManager* storage = nullptr;
    ScriptedProvider* google = nullptr;
    ScriptedProvider* facebook = nullptr;
    ScriptedProvider* twitter = nullptr;

    // Building a second Machine on the same folder after the first is destroyed acts as a restart,
    // since the destructor leaves the folder's files alone; another folder acts as another device.
    explicit Machine(const std::filesystem::path& data) {
        PlayerLoader::ResetInstance();
        ResetCatalogues();
        Engine::Paths::SetPersistentDataPath(data);
        runtime = std::make_unique<Engine::Runtime>();
        Engine::GameObject& managers = runtime->CreateObject("Managers");
        connection = &managers.AddComponent<ConnectionManager>();
        auth = &managers.AddComponent<AuthenticationManager>();
        storage = &managers.AddComponent<StorageManager>();
        auto g = std::make_unique<ScriptedProvider>();
        auto f = std::make_unique<ScriptedProvider>();
        auto t = std::make_unique<ScriptedProvider>();
        // The raw pointers have to be taken before the moves below, which leave g, f and t null.
        google = g.get();
        facebook = f.get();
        twitter = t.get();
        auth->SetProvider(LoginType::Google, std::move(g));
        auth->SetProvider(LoginType::Facebook, std::move(f));
        auth->SetProvider(LoginType::Twitter, std::move(t));
        ProfileServices services;
        // Each lookup runs when the loader asks, so no manager pointer is stored in the loader's
        // services.
        services.Connectivity = [] { return ConnectionManager::Instance(); };
        services.Accounts = [] { return AuthenticationManager::Instance(); };
        services.CloudStore = [] { return StorageManager::Instance(); };
        PlayerLoader::SetServices(std::move(services));
    }
    ~Machine() {
        // The loader goes while the managers its services look up still exist; the runtime, which
        // owns them, follows.
        PlayerLoader::ResetInstance();
        runtime.reset();
    }

    // Steps frames (with a real pause, so the servers get their turn) until `done` holds.
    bool StepUntil(const std::function<bool()>& done,
                   std::chrono::seconds limit = std::chrono::seconds(20)) {
        const auto end = std::chrono::steady_clock::now() + limit;
        // The condition is tested before the first step, so one that already holds returns true
        // without running a frame.
        while (!done()) {
            if (std::chrono::steady_clock::now() > end) return false;
            runtime->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }
    bool Settle() {
        // One step comes first so that work requested just before the call can begin; otherwise
        // the counts below could still be zero and the wait would end at once.
        runtime->Step();
        return StepUntil([this] {
            return storage->TransfersPending() == 0 && connection->ProbesRunning() == 0 &&
                   !auth->IsAuthenticating();
        });
    }
    // Loads the profile as the start-up does and waits for it.
    bool LoadProfile() {
        bool loaded = false;
        // Listening starts before Load, so a notification raised during the call itself is not
        // missed.
        const auto id = PlayerLoader::Instance().OnLocalPlayerLoaded.Listen([&] { loaded = true; });
        PlayerLoader::Load();
        // Both waits have their own 20 second limit, and Settle is skipped when the first one
        // fails.
        const bool ok = StepUntil([&] { return loaded; }) && Settle();
        // The listener refers to the local `loaded`, so it is removed on failure as well as on
        // success.
        PlayerLoader::Instance().OnLocalPlayerLoaded.Unlisten(id);
        return ok;
    }
};

// The emulator, the store's protocol server and a connectivity probe that answers, with the
// settings pointing the game at them.
struct AccountPeerTest : DataTest {
    std::unique_ptr<Engine::Testing::ScratchDir> scratch;
    std::unique_ptr<AuthEmulator> emulator;
    std::unique_ptr<StorageProtocolServer> store;
    std::unique_ptr<::Testing::LocalHttpServer> probe;
    static constexpr const char* kBucket = "demo-gorsefield.appspot.com";

    void SetUp() override {
        DataTest::SetUp();
        // Drops the base fixture's runtime, because every Machine brings its own.
        runtime.reset();
        // A skip leaves SetUp here with the servers still null; TearDown runs all the same, and
        // resetting null pointers does nothing.
        if (const std::string missing = AuthEmulator::Missing(); !missing.empty())
            GTEST_SKIP() << missing;
        scratch = std::make_unique<Engine::Testing::ScratchDir>("accounts");
        emulator = std::make_unique<AuthEmulator>(*scratch / "emulator");
        ASSERT_TRUE(emulator->WaitUntilUp()) << emulator->Log();
        store = std::make_unique<StorageProtocolServer>(*emulator);
        probe = std::make_unique<::Testing::LocalHttpServer>([](httplib::Server& s) {
            s.Get("/generate_204",
                  [](const httplib::Request&, httplib::Response& r) { r.status = 204; });
        });
        Engine::Settings::Set("auth_emulator_host", emulator->Host());
        Engine::Settings::Set("storage_bucket", kBucket);
        Engine::Settings::Set("storage_url_prefix", store->UrlPrefix());
        Engine::Settings::Set("connectivity_probe_host", probe->Url());
        // Shorter than the 3 seconds that StorageFault::Timeout holds a download back.
        Engine::Settings::Set("network_timeout_ms", "1500");
    }
    void TearDown() override {
        // The store keeps a reference to the emulator and asks it about tokens, so it must stop
        // first.
        store.reset();
        emulator.reset();
        DataTest::TearDown();
    }
};

}  // namespace Gorsefield::Testing
