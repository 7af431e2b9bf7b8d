/*
 * Runs the account, session and cloud-save code against an account emulator and a local storage
 * server. A Machine is one run of the game over a data directory: a new one on the same directory
 * is a restart of that device, one on another directory is a different device. Scopes end one run
 * before the next, as the loaded player and the session file are reached through static functions.
 * The first test follows one account from guest to linked identities, restart and second device;
 * the second checks when a save may replace the copy in the cloud.
 */
#include <gtest/gtest.h>

#include "engine/core/Time.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/ProfileCodec.h"
#include "game/services/AuthenticationSession.h"
#include "game/services/support/AccountFixture.h"

namespace Gorsefield {
namespace {

using Tallowmere::TallowmereConstants;
using Testing::AccountPeerTest;
using Testing::Machine;
using Testing::StorageProtocolServer;
namespace fs = std::filesystem;

// What the account manager raised, in order.
struct Answers {
    std::vector<std::string> errors;
    int successes = 0;
    // The listeners hold this object's address, so it has to stay where it is for as long as auth
    // may raise either event.
    explicit Answers(AuthenticationManager& auth) {
        auth.OnAuthenticationError.Listen([this](std::string e) { errors.push_back(e); });
        auth.OnAuthenticationSuccess.Listen([this] { ++successes; });
    }
    std::string Last() const { return errors.empty() ? "" : errors.back(); }
};

TEST_F(AccountPeerTest, GuestLinksIdentitiesAndGetsItsProfileBackOnASecondMachine) {
    // Nothing here waits out a timeout, and the emulator's first answers can take longer than
    // the fixture's short one on a machine busy with the rest of the suite.
    Engine::Settings::Set("network_timeout_ms", "10000");
    std::string uid;
    std::string refreshToken;
    {
        Machine first(dir / "first");
        Answers answers(*first.auth);
        ASSERT_TRUE(first.auth->HasAuth());
        ASSERT_EQ(first.auth->CurrentUser(), nullptr);
        first.auth->AuthenticateGuest(AuthenticationManager::DefaultServer());
        ASSERT_TRUE(first.Settle());
        ASSERT_EQ(answers.successes, 1) << answers.Last();
        uid = first.auth->SignedInUserId();
        ASSERT_FALSE(uid.empty());
        EXPECT_TRUE(first.auth->AuthUser().IsAnonymous());
        // A fresh guest gets the storage location as its display name.
        EXPECT_EQ(first.auth->CurrentUser()->displayName, std::string("gs://") + kBucket);

        // The session: owner-only, the id and the refresh token, which no log line holds.
        const auto session = AuthenticationSession::Read();
        ASSERT_TRUE(session);
        EXPECT_EQ(session->userId, uid);
        // Kept beyond this block for the check of the log lines at the end.
        refreshToken = session->refreshToken;
        const auto mode = fs::status(AuthenticationSession::File()).permissions();
        EXPECT_EQ(mode & (fs::perms::group_all | fs::perms::others_all), fs::perms::none);

        // No cloud copy yet: the new profile is the account's and is uploaded.
        ASSERT_TRUE(first.LoadProfile());
        ASSERT_NE(PlayerLoader::Player(), nullptr);
        EXPECT_EQ(PlayerLoader::Player()->UserId, uid);
        // Adding coins saves the profile and the save uploads it, so afterwards the stored object
        // and the device file hold the same bytes.
        PlayerLoader::Instance().AddCoins(250);
        ASSERT_TRUE(first.Settle());
        const auto object = store->Object(StorageProtocolServer::PathOf(uid));
        ASSERT_TRUE(object);
        EXPECT_EQ(*object, Testing::ReadText(DeviceProfile::File()));
        EXPECT_EQ(DecodeProfile(*object)->Coins, 250);
        EXPECT_EQ(store->LastBucket(), kBucket);

        // Google, while the profile has no e-mail: linked, the same account, the e-mail kept.
        first.google->answer = Testing::GoogleIdentity("g-1", "one@example.com");
        // The second argument decides what happens to the current account: true links the identity
        // to it, false signs in as the account that the identity belongs to.
        first.auth->LoginAccount(LoginType::Google, true, "");
        ASSERT_TRUE(first.Settle());
        ASSERT_EQ(answers.successes, 2) << answers.Last();
        EXPECT_EQ(first.auth->SignedInUserId(), uid);
        EXPECT_TRUE(first.auth->AuthUser().IsGoogle);
        EXPECT_FALSE(first.auth->AuthUser().IsAnonymous());
        EXPECT_EQ(PlayerLoader::GetPlayerEmail(), "one@example.com");

        struct Refused {
            const char* what;
            LoginType type;
            ProviderResult identity;
            const char* term;
            int providerCalls;  // the provider is not asked when our side can tell
        };
        // The rows depend on the state reached above, where a Google identity is linked and its
        // e-mail kept. A second Google identity can be turned down without asking the provider,
        // while a different Facebook e-mail is known only once the provider has answered, hence 0
        // and 1 calls.
        const Refused refused[] = {
            {"a second Google identity", LoginType::Google,
             Testing::GoogleIdentity("g-2", "one@example.com"),
             TallowmereConstants::LOGIN_ERROR_ALREADY_LINKED, 0},
            {"Facebook with another e-mail", LoginType::Facebook,
             Testing::FacebookIdentity("f-1", "two@example.com"),
             TallowmereConstants::LOGIN_ERROR_DIFFERENT_EMAIL, 1},
            {"Facebook cancelled", LoginType::Facebook,
             ProviderResult{ProviderOutcome::Cancelled, "", ""},
             TallowmereConstants::LOGIN_ERROR_CANCEL, 1},
            {"Twitter's sign-in failed", LoginType::Twitter,
             ProviderResult{ProviderOutcome::Failed, "", ""},
             TallowmereConstants::LOGIN_ERROR_INCORRECT, 1},
            {"the e-mail sign-in",
             LoginType::Email,
             {},
             TallowmereConstants::LOGIN_ERROR_LOADING_ERROR,
             0},
        };
        for (const Refused& r : refused) {
            SCOPED_TRACE(r.what);
            // The e-mail sign-in has no provider here and falls through to Facebook's, whose call
            // count must then stay the same.
            Testing::ScriptedProvider* provider = r.type == LoginType::Google    ? first.google
                                                  : r.type == LoginType::Twitter ? first.twitter
                                                                                 : first.facebook;
            const int calls = provider->calls;
            provider->answer = r.identity;
            first.auth->LoginAccount(r.type, true, "");
            ASSERT_TRUE(first.Settle());
            EXPECT_EQ(answers.Last(), r.term);
            EXPECT_EQ(provider->calls - calls, r.type == LoginType::Email ? 0 : r.providerCalls);
        }
        EXPECT_EQ(answers.successes, 2);
        EXPECT_FALSE(first.auth->AuthUser().IsFacebook);

        std::vector<bool> registered;
        first.auth->OnEmailRegistered.Listen([&](bool r) { registered.push_back(r); });
        first.auth->EmailIsRegistered("one@example.com");
        // The first answer is awaited before the second question is asked, so that the order of
        // the answers is certain.
        ASSERT_TRUE(first.StepUntil([&] { return registered.size() == 1; }));
        first.auth->EmailIsRegistered("nobody@example.com");
        ASSERT_TRUE(first.StepUntil([&] { return registered.size() == 2; }));
        EXPECT_EQ(registered, (std::vector<bool>{true, false}));

        // The identity refused above for its e-mail is accepted now that the e-mail matches, so
        // the refusal left nothing behind that blocks it.
        first.facebook->answer = Testing::FacebookIdentity("f-1", "one@example.com");
        first.auth->LoginAccount(LoginType::Facebook, true, "");
        ASSERT_TRUE(first.Settle());
        EXPECT_EQ(answers.successes, 3) << answers.Last();
        EXPECT_TRUE(first.auth->AuthUser().IsFacebook);
    }
    {
        // A restart: signed in from the session, the id token refreshed before the download.
        Machine again(dir / "first");
        ASSERT_NE(again.auth->CurrentUser(), nullptr);
        EXPECT_EQ(again.auth->SignedInUserId(), uid);
        // The id token does not survive a restart; it stays empty until loading the profile needs
        // one.
        EXPECT_TRUE(again.auth->IdToken().empty());
        ASSERT_TRUE(again.LoadProfile());
        EXPECT_FALSE(again.auth->IdToken().empty());
        EXPECT_TRUE(again.auth->AuthUser().IsGoogle);  // learnt from the service
        EXPECT_EQ(PlayerLoader::Player()->Coins, 250);

        // An hour of play later the token is refreshed before the save's upload needs it.
        const double expiresAt = again.auth->CurrentUser()->idTokenExpiresAt;
        // One frame a second lets the hour pass in a few thousand steps.
        again.runtime->GetApplication().targetFrameRate = 1;
        // Stops one second into the refresh margin, so the token is due for renewal when the coins
        // are added.
        while (Engine::Time::NowPrecise() <
               expiresAt - AuthenticationManager::REFRESH_MARGIN_SECONDS + 1.0)
            again.runtime->Step();
        PlayerLoader::Instance().AddCoins(1);
        ASSERT_TRUE(again.Settle());
        EXPECT_GT(again.auth->CurrentUser()->idTokenExpiresAt, expiresAt);
        EXPECT_EQ(DecodeProfile(*store->Object(StorageProtocolServer::PathOf(uid)))->Coins, 251);
    }
    {
        Machine second(dir / "second");
        Answers answers(*second.auth);
        second.auth->AuthenticateGuest(AuthenticationManager::DefaultServer());
        ASSERT_TRUE(second.Settle());
        ASSERT_TRUE(second.LoadProfile());
        EXPECT_EQ(PlayerLoader::Player()->Coins, 0);
        const std::string guest = second.auth->SignedInUserId();
        ASSERT_NE(guest, uid);

        // Another account's identity cannot be linked to this one...
        second.google->answer = Testing::GoogleIdentity("g-1", "one@example.com");
        second.auth->LoginAccount(LoginType::Google, true, "");
        ASSERT_TRUE(second.Settle());
        // In use by another account, unlike the already-linked error above, which means that this
        // account has a Google identity of its own. The guest stays signed in.
        EXPECT_EQ(answers.Last(), TallowmereConstants::LOGIN_ERROR_ALREADY_USE);
        EXPECT_EQ(second.auth->SignedInUserId(), guest);

        // ...but signing in with it gives that account, whose profile the next load fetches.
        second.auth->LoginAccount(LoginType::Google, false, "");
        ASSERT_TRUE(second.Settle());
        EXPECT_EQ(answers.successes, 2) << answers.Last();
        EXPECT_EQ(second.auth->SignedInUserId(), uid);
        // Switching accounts drops the guest's loaded profile. It stays null until the next load,
        // so the guest's data is not carried into the other account.
        EXPECT_EQ(PlayerLoader::Player(), nullptr);
        ASSERT_TRUE(second.LoadProfile());
        // The 250 coins from the first run plus the 1 added after its restart.
        EXPECT_EQ(PlayerLoader::Player()->Coins, 251);
        EXPECT_EQ(PlayerLoader::Player()->UserId, uid);

        second.auth->Logout();
        EXPECT_EQ(second.auth->CurrentUser(), nullptr);
        EXPECT_EQ(PlayerLoader::Player(), nullptr);
        // Logging out removes the session file too, leaving nothing for the next start to sign in
        // from.
        EXPECT_FALSE(fs::exists(AuthenticationSession::File()));
    }
    // Done after all three runs, so that the lines logged by each of them are searched.
    for (const std::string& line : logLines)
        EXPECT_EQ(line.find(refreshToken), std::string::npos) << line;
}

}  // namespace
}  // namespace Gorsefield

namespace Gorsefield {
namespace {

// When a download fails, the game cannot know what the cloud holds, so it plays the device copy
// and holds back its uploads. The test tells that apart from two findings that do allow an upload:
// the server saying that there is no object, and a look at the cloud copy that shows it to be
// older than the device's.
TEST_F(AccountPeerTest, ACloudCopyTheSessionCouldNotSeeIsNeverReplaced) {
    using Testing::StorageFault;
    std::string uid;
    {
        // Leaves the same 100-coin profile on the device and in the cloud as the starting point.
        Machine first(dir / "data");
        first.auth->AuthenticateGuest(AuthenticationManager::DefaultServer());
        ASSERT_TRUE(first.Settle());
        ASSERT_TRUE(first.LoadProfile());
        PlayerLoader::Instance().AddCoins(100);
        ASSERT_TRUE(first.Settle());
        uid = first.auth->SignedInUserId();
    }
    const std::string path = StorageProtocolServer::PathOf(uid);
    const std::string stored = *store->Object(path);
    PlayerData someoneElse = *DecodeProfile(stored);
    someoneElse.UserId = "someone-else";
    someoneElse.Coins = 999;

    struct Case {
        const char* what;
        StorageFault fault;
        bool refused;
    };
    for (const Case& c :
         {Case{"refused", StorageFault::None, true}, Case{"timeout", StorageFault::Timeout, false},
          Case{"5xx", StorageFault::ServerError, false},
          Case{"truncated", StorageFault::Truncated, false},
          Case{"over 1 MiB", StorageFault::Oversize, false},
          Case{"corrupt", StorageFault::Corrupt, false},
          Case{"another account's", StorageFault::Foreign, false}}) {
        SCOPED_TRACE(c.what);
        store->SetFault(c.fault, *EncodeProfile(someoneElse));
        // This case fails before any server answers, so it is made by pointing the storage address
        // at a port that refuses connections.
        if (c.refused)
            Engine::Settings::Set(
                "storage_url_prefix",
                "http://127.0.0.1:" + std::to_string(::Testing::RefusedPort()) + "/v0/b/");
        const int uploads = store->Uploads();
        Machine restart(dir / "data");
        ASSERT_TRUE(restart.LoadProfile());
        ASSERT_NE(PlayerLoader::Player(), nullptr);
        EXPECT_EQ(PlayerLoader::Player()->Coins, 100);
        EXPECT_EQ(PlayerLoader::Player()->UserId, uid);
        // The start-up's upload and a save both leave the unseen copy alone.
        restart.storage->UpdatePlayer(*PlayerLoader::Player());
        // Adding nothing still saves, and it keeps the balance at 100 for the next case.
        PlayerLoader::Instance().AddCoins(0);
        ASSERT_TRUE(restart.Settle());
        EXPECT_EQ(store->Uploads(), uploads);
        EXPECT_EQ(store->Object(path), stored);
        // Put back so that the next case reaches the server again.
        Engine::Settings::Set("storage_url_prefix", store->UrlPrefix());
    }

    // "No such object" is an account without a copy: the device copy becomes it.
    store->SetFault(StorageFault::NotFound);
    {
        Machine restart(dir / "data");
        ASSERT_TRUE(restart.LoadProfile());
        EXPECT_EQ(PlayerLoader::Player()->Coins, 100);
        // Two saves at once: uploaded one after the other, the later one stays.
        PlayerLoader::Instance().AddCoins(2);
        PlayerLoader::Instance().AddCoins(3);
        ASSERT_TRUE(restart.Settle());
    }
    // 100 + 2 + 3: had the uploads crossed, the earlier save with 102 could have been left.
    EXPECT_EQ(DecodeProfile(*store->Object(path))->Coins, 105);

    // A start without the network plays the device copy; once online, its first upload looks
    // at the account's copy first and leaves a newer one (another machine's) alone.
    store->SetFault(StorageFault::None);
    const std::string beforeOffline = *store->Object(path);
    for (const bool cloudNewer : {false, true}) {
        SCOPED_TRACE(cloudNewer ? "the cloud copy is newer" : "the cloud copy is older");
        PlayerData other = *DecodeProfile(beforeOffline);
        // The time stamp decides which copy is newer, and 30 days either way leaves no doubt. The
        // coins are 999 both times, so they show which copy won.
        other.TimeStamp = other.TimeStamp.AddDays(cloudNewer ? 30 : -30);
        other.Coins = 999;
        store->Put(path, *EncodeProfile(other));
        Engine::Settings::Set("connectivity_probe_host",
                              "http://127.0.0.1:" + std::to_string(::Testing::RefusedPort()));
        Machine offline(dir / "data");
        ASSERT_TRUE(offline.LoadProfile());
        // Read in each pass because the device copy gains one coin per pass: 105 in the first and
        // 106 in the second.
        const int coins = PlayerLoader::Player()->Coins;
        EXPECT_FALSE(offline.connection->IsConnected());
        Engine::Settings::Set("connectivity_probe_host", probe->Url());
        offline.connection->CheckConnection();
        ASSERT_TRUE(offline.Settle());
        PlayerLoader::Instance().AddCoins(1);
        ASSERT_TRUE(offline.Settle());
        // The older cloud copy is replaced by 105 + 1 = 106. The newer one keeps its 999, although
        // the device has gone on to 107.
        EXPECT_EQ(DecodeProfile(*store->Object(path))->Coins, cloudNewer ? 999 : coins + 1);
    }
    // Returns the cloud to the 105 coins that the last line of the test expects.
    store->Put(path, beforeOffline);

    // A user reaches only their own folder.
    store->SetFault(StorageFault::None);
    store->Put(StorageProtocolServer::PathOf("someone-else"), "theirs");
    const int refusals = store->Refusals();
    {
        Machine restart(dir / "data");
        ASSERT_TRUE(restart.LoadProfile());
        PlayerData borrowed = *PlayerLoader::Player();
        borrowed.UserId = "someone-else";
        restart.storage->UpdatePlayer(borrowed);  // not the signed-in account's: never sent
        ASSERT_TRUE(restart.Settle());
    }
    EXPECT_EQ(store->Object(StorageProtocolServer::PathOf("someone-else")), "theirs");
    // An unchanged count means that the upload was dropped before it was sent, not turned away by
    // the server.
    EXPECT_EQ(store->Refusals(), refusals);
    // The token of a new account, used without the game's own storage code, puts the rule to the
    // server itself.
    const std::string token =
        emulator->Post("accounts:signUp", {{"returnSecureToken", true}}).value("idToken", "");
    httplib::Client client("127.0.0.1", store->Port());
    const auto reply =
        client.Post("/v0/b/bucket/o?name=" + path, {{"Authorization", "Firebase " + token}},
                    "stolen", "application/octet-stream");
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 403);
    EXPECT_EQ(DecodeProfile(*store->Object(path))->Coins, 105);
}

}  // namespace
}  // namespace Gorsefield
