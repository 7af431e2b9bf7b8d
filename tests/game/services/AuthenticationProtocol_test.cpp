/*
 * These tests cover account sign-in from three sides: how a reply of the service becomes an answer
 * and an error term, how the session is kept on disk, and how the authentication manager behaves
 * when a step fails. The manager tests talk to a local HTTP server or to a provider made for the
 * test, and step the runtime in a bounded loop until sign-in or the token request has ended.
 * Settings and the data path are shared by the whole process, so each test sets them before it
 * creates its runtime and clears the settings at the end.
 */
#include "game/services/AuthenticationProtocol.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/support/LocalServers.h"
#include "engine/support/ScratchDir.h"
#include "game/core/LoadingManager.h"
#include "game/core/TallowmereConstants.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/AuthenticationSession.h"

namespace Gorsefield {
namespace {

using Engine::Net::HttpError;
using Tallowmere::TallowmereConstants;

TEST(AuthenticationProtocol, RepliesAreReadIntoAnAnswerOrTheTermTheWindowShows) {
    // One reply of the service and what must be read from it. The term is looked up from the code
    // alone, so a row with an empty code gets the general loading error, even when the reply is a
    // success.
    struct Case {
        const char* what;
        HttpError error;
        long status;
        const char* body;
        bool ok;
        const char* code;
        const char* term;
    };
    // Status 200 is not enough for success: an errorMessage, a needConfirmation flag or a body
    // that is no object makes it a failure. The flag comes without a code, so EMAIL_EXISTS has to
    // be supplied by the reader. A code followed by details is cut before the colon, so
    // "INVALID_ID_TOKEN : expired" gives INVALID_ID_TOKEN.
    const Case cases[] = {
        {"signed up", HttpError::None, 200, R"({"localId":"u1","idToken":"t"})", true, "",
         TallowmereConstants::LOGIN_ERROR_LOADING_ERROR},
        {"identity of another account, inside a 200", HttpError::None, 200,
         R"({"errorMessage":"FEDERATED_USER_ID_ALREADY_LINKED"})", false,
         "FEDERATED_USER_ID_ALREADY_LINKED", TallowmereConstants::LOGIN_ERROR_ALREADY_USE},
        {"e-mail held by another account", HttpError::None, 200, R"({"needConfirmation":true})",
         false, "EMAIL_EXISTS", TallowmereConstants::LOGIN_ERROR_ALREADY_USE},
        {"credential in use", HttpError::None, 400,
         R"({"error":{"code":400,"message":"CREDENTIAL_ALREADY_IN_USE"}})", false,
         "CREDENTIAL_ALREADY_IN_USE", TallowmereConstants::LOGIN_ERROR_ALREADY_USE},
        {"code with details", HttpError::None, 400,
         R"({"error":{"message":"INVALID_ID_TOKEN : expired"}})", false, "INVALID_ID_TOKEN",
         TallowmereConstants::LOGIN_ERROR_LOADING_ERROR},
        {"not JSON", HttpError::None, 502, "<html>bad gateway", false, "",
         TallowmereConstants::LOGIN_ERROR_LOADING_ERROR},
        {"a 200 that is not JSON", HttpError::None, 200, "[1]", false, "",
         TallowmereConstants::LOGIN_ERROR_LOADING_ERROR},
        {"no reply", HttpError::Timeout, 0, "", false, "",
         TallowmereConstants::LOGIN_ERROR_LOADING_ERROR},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Engine::Net::HttpResponse response;
        response.error = c.error;
        response.status = c.status;
        response.body = c.body;
        // Read gets the whole response, not just the body, because a timeout has neither a status
        // nor a text to judge.
        const auto reply = AuthenticationProtocol::Read(response);
        EXPECT_EQ(reply.ok, c.ok);
        EXPECT_EQ(reply.code, c.code);
        EXPECT_STREQ(AuthenticationProtocol::ErrorTerm(reply.code), c.term);
    }
    // None of the replies above yields this code, so its term is checked apart from the table.
    EXPECT_STREQ(AuthenticationProtocol::ErrorTerm(AuthenticationProtocol::PROVIDER_ALREADY_LINKED),
                 TallowmereConstants::LOGIN_ERROR_ALREADY_LINKED);
}

TEST(AuthenticationProtocol, AGuestWhoseStorageLocationCannotBeRecordedIsToldSoNotLeftWaiting) {
    // Declared before the server because its handler keeps a reference to it; the server is then
    // destroyed first.
    int updates = 0;
    ::Testing::LocalHttpServer service([&](httplib::Server& s) {
        // Creating the guest account succeeds, so the failure under test can only come from the
        // update that follows.
        s.Post("/identitytoolkit.googleapis.com/v1/accounts:signUp", [](const httplib::Request&,
                                                                        httplib::Response& r) {
            r.set_content(
                R"({"localId":"u1","idToken":"id-1","refreshToken":"r-1","expiresIn":"3600"})",
                "application/json");
        });
        // Counts each call and refuses it, which leaves the new account without its recorded
        // storage location.
        s.Post("/identitytoolkit.googleapis.com/v1/accounts:update",
               [&](const httplib::Request&, httplib::Response& r) {
                   ++updates;
                   r.status = 503;
               });
    });
    Engine::Testing::ScratchDir data("auth-update");
    Engine::Paths::SetPersistentDataPath(data.Path());
    Engine::Settings::Clear();
    Engine::Settings::Set("auth_emulator_host", service.Url());
    Engine::Settings::Set("storage_bucket", "bucket");
    Engine::Runtime runtime;
    auto& auth = runtime.CreateObject("Managers").AddComponent<AuthenticationManager>();
    std::vector<std::string> errors;
    int successes = 0;
    // Both listeners are attached before sign-in starts, so no event can be missed.
    auth.OnAuthenticationError.Listen([&](std::string e) { errors.push_back(e); });
    auth.OnAuthenticationSuccess.Listen([&] { ++successes; });
    auth.AuthenticateGuest(AuthenticationManager::DefaultServer());
    // Each round sleeps for a millisecond to give the server's thread time. After 5000 rounds the
    // loop gives up, and the checks below fail instead of the test hanging.
    for (int i = 0; i < 5000 && auth.IsAuthenticating(); ++i) {
        runtime.Step();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    // One call means the failed update was not repeated. The player gets exactly one error and no
    // success.
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(successes, 0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0], TallowmereConstants::LOGIN_ERROR_LOADING_ERROR);
    // The guest account itself stands: the next start goes on with it.
    EXPECT_EQ(auth.SignedInUserId(), "u1");
    // The server closes with this test, so its address must not stay in the settings for the next
    // one.
    Engine::Settings::Clear();
}

}  // namespace
}  // namespace Gorsefield

namespace Gorsefield {
namespace {

TEST(AuthenticationSession, OnlyAWholeSessionSignsThePlayerIn) {
    Engine::Testing::ScratchDir data("auth-session");
    Engine::Paths::SetPersistentDataPath(data.Path());
    // With no file yet, reading gives an empty result and not an error.
    EXPECT_FALSE(AuthenticationSession::Read());
    // Broken in turn by text that does not parse, a list instead of an object, a missing token, an
    // empty user id, and a user id that is a number. Half a session counts as none.
    for (const char* text :
         {"not json", "[]", R"({"userId":"u1"})", R"({"userId":"","refreshToken":"r"})",
          R"({"userId":7,"refreshToken":"r"})"}) {
        data.Write("Account/Session.json", text);
        EXPECT_FALSE(AuthenticationSession::Read()) << text;
    }
    ASSERT_TRUE(AuthenticationSession::Write({"u1", "r-1"}));
    const auto session = AuthenticationSession::Read();
    ASSERT_TRUE(session);
    EXPECT_EQ(session->userId, "u1");
    EXPECT_EQ(session->refreshToken, "r-1");
    // The mask keeps only the bits of group and others. A mode of 0600 leaves nothing, while 0644
    // would leave 044 and fail, since the file holds a refresh token.
    const auto mode = std::filesystem::status(AuthenticationSession::File()).permissions();
    EXPECT_EQ(mode & (std::filesystem::perms::group_all | std::filesystem::perms::others_all),
              std::filesystem::perms::none);
    AuthenticationSession::Remove();
    EXPECT_FALSE(std::filesystem::exists(AuthenticationSession::File()));
}

}  // namespace
}  // namespace Gorsefield

namespace Gorsefield {
namespace {

// Notes the busy curtain while it signs in, asks for the PIN, notes it again, and gives up.
struct CurtainWatcher : ProviderSignIn {
    std::vector<bool> seen;
    bool Available() const override { return true; }
    // Finishes without waiting for anything, so the two notes differ only by what the callback
    // between them does. Cancelling ends the sign-in before any account request is needed.
    Engine::Routine SignIn(Engine::Component&, ProviderResult* result) override {
        seen.push_back(LoadingManager::Instance()->IsLoading());
        if (onCodeNeeded) onCodeNeeded();
        seen.push_back(LoadingManager::Instance()->IsLoading());
        result->outcome = ProviderOutcome::Cancelled;
        co_return;
    }
};

TEST(AuthenticationProtocol, TwittersStepsRunBehindTheBusyCurtainLiftedForThePin) {
    Engine::Settings::Clear();
    Engine::Settings::Set("auth_emulator_host", "http://127.0.0.1:9");
    Engine::Runtime runtime;
    Engine::GameObject& managers = runtime.CreateObject("Managers");
    // The watcher asks LoadingManager::Instance(), so this component has to exist before a sign-in
    // starts.
    auto& loading = managers.AddComponent<LoadingManager>();
    auto& auth = managers.AddComponent<AuthenticationManager>();
    // Twitter must show the curtain first and lift it for the PIN, giving true then false. Google
    // is the counterexample, where the curtain stays down and both notes are false.
    for (const LoginType type : {LoginType::Twitter, LoginType::Google}) {
        SCOPED_TRACE(ToString(type));
        auto watcher = std::make_unique<CurtainWatcher>();
        // Ownership moves to the manager on the next line. This plain pointer is kept to read the
        // notes afterwards, while the manager still holds the provider.
        CurtainWatcher* seen = watcher.get();
        auth.SetProvider(type, std::move(watcher));
        std::vector<std::string> errors;
        const auto id =
            auth.OnAuthenticationError.Listen([&](std::string e) { errors.push_back(e); });
        auth.LoginAccount(type, false, "");
        // Ten steps are enough because the provider never waits on the network.
        for (int i = 0; i < 10 && auth.IsAuthenticating(); ++i)
            runtime.Step();
        // The listener refers to this round's error list, which ends with the round. Left
        // attached, it would write to a dead object in the next one.
        auth.OnAuthenticationError.Unlisten(id);
        ASSERT_EQ(errors.size(), 1u);
        EXPECT_EQ(errors[0], TallowmereConstants::LOGIN_ERROR_CANCEL);
        const bool twitter = type == LoginType::Twitter;
        EXPECT_EQ(seen->seen, (std::vector<bool>{twitter, false}));
        EXPECT_FALSE(loading.IsLoading());
    }
    Engine::Settings::Clear();
}

}  // namespace
}  // namespace Gorsefield

namespace Gorsefield {
namespace {

// A routine is started on a component, so this one exists to await the manager. The results are
// fields, which lets the test read them after the routine has ended.
struct TokenAsker : Engine::Component {
    bool ok = false;
    bool done = false;
    Engine::Routine Ask(AuthenticationManager* auth) {
        co_await auth->FreshIdToken(&ok);
        // Set only after the await returns, so the test can tell a token request that failed from
        // one still under way.
        done = true;
    }
};

TEST(AuthenticationProtocol, ASavedSessionEndsOnlyWhenTheServiceSaysTheAccountIsGone) {
    struct Case {
        const char* what;
        int status;
        const char* body;
        bool kept;
    };
    // A 400 that names a dead token or a missing user ends the session. A 503 says nothing about
    // the account, and a reply for u2 does not match the saved u1, so both leave the session as it
    // was.
    for (const Case& c :
         {Case{"refresh token refused", 400, R"({"error":{"message":"INVALID_REFRESH_TOKEN"}})",
               false},
          Case{"account deleted", 400, R"({"error":{"message":"USER_NOT_FOUND"}})", false},
          Case{"service down", 503, "", true},
          Case{"a reply of another account", 200,
               R"({"user_id":"u2","id_token":"t","refresh_token":"r","expires_in":"3600"})",
               true}}) {
        SCOPED_TRACE(c.what);
        ::Testing::LocalHttpServer service([&](httplib::Server& s) {
            s.Post("/securetoken.googleapis.com/v1/token",
                   [&](const httplib::Request&, httplib::Response& r) {
                       r.status = c.status;
                       r.set_content(c.body, "application/json");
                   });
        });
        Engine::Testing::ScratchDir data("auth-refresh");
        Engine::Paths::SetPersistentDataPath(data.Path());
        Engine::Settings::Clear();
        Engine::Settings::Set("auth_emulator_host", service.Url());
        // Written before the manager is created, since the manager is expected to be signed in
        // from the saved file without any sign-in call.
        ASSERT_TRUE(AuthenticationSession::Write({"u1", "r-1"}));
        Engine::Runtime runtime;
        Engine::GameObject& managers = runtime.CreateObject("Managers");
        auto& auth = managers.AddComponent<AuthenticationManager>();
        auto& asker = managers.AddComponent<TokenAsker>();
        ASSERT_TRUE(auth.IsSignedIn());
        asker.StartRoutine(asker.Ask(&auth));
        for (int i = 0; i < 5000 && !asker.done; ++i) {
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(asker.done);
        // No case yields a usable token, not even the 200. What differs is only whether the
        // session survives.
        EXPECT_FALSE(asker.ok);
        EXPECT_EQ(auth.IsSignedIn(), c.kept);
        // The file must agree with the manager's state, or the next start would bring back an
        // ended session or lose a kept one.
        EXPECT_EQ(AuthenticationSession::Read().has_value(), c.kept);
        Engine::Settings::Clear();
    }
}

}  // namespace
}  // namespace Gorsefield
