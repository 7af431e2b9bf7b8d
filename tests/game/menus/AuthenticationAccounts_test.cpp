#include "game/menus/AuthenticationAccounts.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "engine/support/LocalServers.h"
#include "game/core/TallowmereConstants.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/TwitterSignIn.h"

namespace Gorsefield {
namespace {

using Tallowmere::TallowmereConstants;

// The account window's service over the real manager and Twitter's sign-in, against a local
// server playing Twitter's endpoints; the authentication service itself refuses at once.
struct TwitterPinTest : ::testing::Test {
    std::mutex lock;
    std::vector<std::string> verifiers;  // the PINs Twitter was sent
    ::Testing::LocalHttpServer twitter{[this](httplib::Server& s) {
        s.Post("/oauth/request_token", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("oauth_token=req-1&oauth_token_secret=s1", "text/plain");
        });
        s.Post("/oauth/access_token", [this](const httplib::Request& req, httplib::Response& res) {
            const std::string header = req.get_header_value("Authorization");
            const auto at = header.find("oauth_verifier=\"");
            std::scoped_lock guard(lock);
            verifiers.push_back(at == std::string::npos
                                    ? "<none>"
                                    : header.substr(at + 16, header.find('"', at + 16) - at - 16));
            res.set_content("oauth_token=user-1&oauth_token_secret=s2", "text/plain");
        });
        s.Get("/1.1/account/verify_credentials.json",
              [](const httplib::Request&, httplib::Response& res) {
                  res.set_content(R"({"email":"bird@example.com"})", "application/json");
              });
    }};
    std::unique_ptr<Engine::Runtime> runtime;
    AuthenticationAccounts* accounts = nullptr;
    std::vector<std::string> heard;

    void SetUp() override {
        Engine::Settings::Clear();
        Engine::Settings::Set("auth_emulator_host", "http://127.0.0.1:9");
        Engine::Settings::Set("twitter_api_url", twitter.Url());
        Engine::Settings::Set("twitter_consumer_key", "key-1");
        Engine::Settings::Set("twitter_consumer_secret", "secret-1");
        runtime = std::make_unique<Engine::Runtime>();
        auto& auth = runtime->CreateObject("Managers").AddComponent<AuthenticationManager>();
        auto provider = std::make_unique<TwitterSignIn>();
        provider->SetBrowser([](const std::string&) { return true; });
        auth.SetProvider(LoginType::Twitter, std::move(provider));
        accounts = &runtime->CreateObject("Window").AddComponent<AuthenticationAccounts>();
        accounts->OnCodeNeeded().Listen([this](LoginType) { heard.push_back("code"); });
        accounts->OnAuthenticationError().Listen(
            [this](std::string term) { heard.push_back("error " + term); });
        runtime->Step();
    }
    void TearDown() override {
        runtime.reset();
        Engine::Settings::Clear();
    }
    // Steps with real pauses (the server answers on its own thread) until `done`.
    bool StepUntil(const std::function<bool()>& done) {
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done() && std::chrono::steady_clock::now() < end) {
            runtime->Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return done();
    }
};

TEST_F(TwitterPinTest, ThePinReachesTwitterAndCancellingEndsTheSignInAsCancelled) {
    EXPECT_TRUE(accounts->IsAvailable(LoginType::Twitter));
    // Nothing of ours waits for a code: there is nothing to answer or end.
    accounts->SubmitCode("1");
    accounts->CancelCode();

    accounts->SignIn(LoginType::Twitter);
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 1; }));
    EXPECT_EQ(heard[0], "code");
    accounts->SubmitCode("7654321");
    // Twitter took it; the authentication service is not there, so the sign-in still fails.
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 2; }));
    EXPECT_EQ(heard[1].rfind("error ", 0), 0u);
    {
        std::scoped_lock guard(lock);
        EXPECT_EQ(verifiers, std::vector<std::string>{"7654321"});
    }

    accounts->SignIn(LoginType::Twitter);
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 3; }));
    EXPECT_EQ(heard[2], "code");
    accounts->CancelCode();
    ASSERT_TRUE(StepUntil([&] { return heard.size() == 4; }));
    EXPECT_EQ(heard[3], std::string("error ") + TallowmereConstants::LOGIN_ERROR_CANCEL);
    std::scoped_lock guard(lock);
    EXPECT_EQ(verifiers.size(), 1u);
}

}  // namespace
}  // namespace Gorsefield
