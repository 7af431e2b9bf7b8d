/*
 * Drives the sign-in code from its encodings up to whole provider sign-ins. The encoders, the PKCE
 * challenge and the OAuth 1 signature are compared with published values, while the Google,
 * Twitter and Facebook flows run against local HTTP servers that stand in for the providers.
 * During a flow the test thread steps the runtime, and a second thread plays the browser by
 * calling the redirect address found in the opened page's query. Server addresses and client
 * registrations reach the providers through the static Engine::Settings, so they are cleared
 * before and after each test that uses them.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <thread>

#include "engine/core/Runtime.h"
#include "engine/platform/Settings.h"
#include "engine/support/LocalServers.h"
#include "game/core/TallowmereConstants.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/Base64Url.h"
#include "game/services/FacebookSignIn.h"
#include "game/services/FormEncoding.h"
#include "game/services/GoogleSignIn.h"
#include "game/services/OAuth1.h"
#include "game/services/Pkce.h"
#include "game/services/TwitterSignIn.h"
#include "game/services/support/AuthEmulator.h"

namespace Gorsefield {
namespace {

using Tallowmere::TallowmereConstants;

// Pins the encodings to fixed values, because the provider flows further down use the same
// functions to build and read their requests and would not notice an error made the same way on
// both sides.
TEST(SignInEncodings, MatchTheirStandardsWorkedExamples) {
    // RFC 4648, section 10, in the URL-safe alphabet without padding.
    const std::pair<const char*, const char*> base64[] = {
        {"", ""},           {"f", "Zg"},          {"fo", "Zm8"},          {"foo", "Zm9v"},
        {"foob", "Zm9vYg"}, {"fooba", "Zm9vYmE"}, {"foobar", "Zm9vYmFy"}, {"\xfb\xff", "-_8"}};
    // Each row is checked in both directions. The last one covers the two characters in which the
    // URL-safe alphabet differs from plain base64: bytes FB FF split into the six-bit groups 62,
    // 63 and 60, which give "-", "_" and "8".
    for (const auto& [bytes, text] : base64) {
        EXPECT_EQ(Base64Url::Encode(bytes), text);
        EXPECT_EQ(Base64Url::Decode(text), bytes);
    }
    // Decoding accepts the padding that encoding leaves out, but one character outside the
    // alphabet makes the whole text fail instead of being skipped.
    EXPECT_EQ(Base64Url::Decode("Zm9vYg=="), "foob");
    EXPECT_FALSE(Base64Url::Decode("Zm9v*"));

    // RFC 7636, appendix B.
    EXPECT_EQ(Pkce::ChallengeOf("dBjftJeZ4CVP-mB92K27uhbUJU1p1r_wW1gFWFOEjXk"),
              "E9Melhoa2OwvFrEMTJguCHaoeK1t8URWbuGJSstw-cM");
    // The verifier has to be fresh for every sign-in, and 43 characters is the shortest the
    // standard allows. The challenge must be recomputable from the verifier alone, since that is
    // how a provider checks it.
    const Pkce a = Pkce::Make();
    const Pkce b = Pkce::Make();
    EXPECT_GE(a.verifier.size(), 43u);
    EXPECT_NE(a.verifier, b.verifier);
    EXPECT_EQ(Pkce::ChallengeOf(a.verifier), a.challenge);

    // Twitter's documented signature example.
    const OAuth1::Credentials credentials{"xvz1evFS4wEEPTGEFPHBog",
                                          "kAcSOqF21Fu85e7zjz7ZN2U4ZRhfV3WpwPAoE3Z7kBw",
                                          "370773112-GmHxMAgYyLbNEtIKZeRNFsMKPR9EyMZeS9weJAEb",
                                          "LswwdoUaIvS8ltyTt5jkRh4J50vUPVVHtR2YPi5kE"};
    // The values are given raw and the signature itself is not among them. The spaces, plus sign
    // and comma in the status have to be percent-encoded while signing, or the result cannot
    // match.
    const FormEncoding::Fields parameters = {
        {"status", "Hello Ladies + Gentlemen, a signed OAuth request!"},
        {"include_entities", "true"},
        {"oauth_consumer_key", credentials.consumerKey},
        {"oauth_nonce", "kYjzVBB8Y0ZFabxSWbWovY3uYSQ2pTgmZeNu2VS4cg"},
        {"oauth_signature_method", "HMAC-SHA1"},
        {"oauth_timestamp", "1318622958"},
        {"oauth_token", credentials.token},
        {"oauth_version", "1.0"}};
    EXPECT_EQ(OAuth1::Signature("POST", "https://api.twitter.com/1.1/statuses/update.json",
                                parameters, credentials),
              "hCtSmYh+iHYCEqBWrE7C7hYmtUk=");

    // A space becomes %20 and not "+", and "~" stays as it is. OAuth 1 signatures depend on
    // exactly this form.
    EXPECT_EQ(FormEncoding::Percent("a b/c~"), "a%20b%2Fc~");
    // Covers the awkward inputs in one query: "+" reads as a space, the first of two equal names
    // wins (x, not y), a broken escape such as %G1 is kept as written, and a name without "=" gets
    // an empty value.
    const auto parsed = FormEncoding::Parse("code=4%2F0A+b&state=x&bad=%G1&state=y&flag");
    EXPECT_EQ(parsed.at("code"), "4/0A b");
    EXPECT_EQ(parsed.at("state"), "x");
    EXPECT_EQ(parsed.at("bad"), "%G1");
    EXPECT_EQ(parsed.at("flag"), "");
}

// Holds the routines of the sign-in under test.
struct Host : Engine::Component {
    // The caller owns both `result` and `done`, and they must outlive the routine. `done` is set
    // only after SignIn has finished, so a caller that sees it true can read the result.
    Engine::Routine Run(ProviderSignIn* provider, ProviderResult* result, bool* done) {
        co_await provider->SignIn(*this, result);
        *done = true;
    }
};

// Runs one browser sign-in at a time. `opened` and `browser` are overwritten by each Run, so a
// test must look at the opened page before it starts the next one.
struct BrowserSignInTest : ::testing::Test {
    Engine::Runtime runtime;
    Host* host = &runtime.CreateObject("Host").AddComponent<Host>();
    std::string opened;  // the page the browser was asked to show
    std::thread browser;

    BrowserSignInTest() { Engine::Settings::Clear(); }
    // Destroying a std::thread that is still joinable ends the process, so the thread is joined
    // here before the members go.
    ~BrowserSignInTest() override {
        if (browser.joinable()) browser.join();
        Engine::Settings::Clear();
    }

    // Runs the sign-in; when the page opens, `visit` plays the browser's part.
    ProviderResult Run(BrowserSignIn& provider,
                       const std::function<void(const std::string& page)>& visit) {
        // The visit gets its own thread because it blocks on HTTP replies while the loop below has
        // to keep stepping the sign-in. It holds its own copies of `visit` and `url`, and the
        // callback returns true immediately.
        provider.SetBrowser([this, visit](const std::string& url) {
            opened = url;
            browser = std::thread([visit, url] { visit(url); });
            return true;
        });
        ProviderResult result;
        bool done = false;
        host->StartRoutine(host->Run(&provider, &result, &done));
        // The limit turns a sign-in that never finishes into a failed expectation instead of a
        // hung test run.
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (!done && std::chrono::steady_clock::now() < end) {
            runtime.Step();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        EXPECT_TRUE(done);
        // Joining here means that everything the visit captured by reference is no longer in use
        // when Run returns, and that `browser` may be assigned again. Assigning over a joinable
        // thread would end the process.
        if (browser.joinable()) browser.join();
        return result;
    }
    // Takes what follows the first "?". Without one, find gives npos, adding 1 wraps to 0, and the
    // whole text is parsed as a query.
    static std::map<std::string, std::string> QueryOf(const std::string& url) {
        return FormEncoding::Parse(url.substr(url.find('?') + 1));
    }
    // The browser coming back to the game's redirect with `query`.
    static int Redirect(const std::string& page, const std::string& path) {
        // The port is known only from the page's own redirect_uri. std::stoi stops at the first
        // character that is not a digit, so a trailing slash or path after the port does no harm.
        const std::string uri = QueryOf(page).at("redirect_uri");
        const int port = std::stoi(uri.substr(uri.rfind(':') + 1));
        httplib::Client client("127.0.0.1", port);
        const auto reply = client.Get(path);
        // Zero stands for no HTTP reply at all, which no real status can be confused with.
        return reply ? reply->status : 0;
    }
};

TEST_F(BrowserSignInTest, GoogleTradesTheRedirectsCodeWithItsVerifierForAnIdToken) {
    // Filled in on the server's thread and compared after the first Run. The later cases overwrite
    // it, so that comparison has to come before them.
    std::string verifierSeen;
    ::Testing::LocalHttpServer google([&](httplib::Server& s) {
        s.Post("/token", [&](const httplib::Request& req, httplib::Response& res) {
            const auto form = FormEncoding::Parse(req.body);
            verifierSeen = form.count("code_verifier") ? form.at("code_verifier") : "";
            // Any code but "the-code" is refused with a 400, which is what the stale code case
            // below relies on.
            if (form.count("code") == 0 || form.at("code") != "the-code") {
                res.status = 400;
                return;
            }
            // The token's claims are the only place this server gives an email, so the address in
            // the result must have been read from there.
            res.set_content(
                nlohmann::json(
                    {{"id_token",
                      Testing::UnsignedJwt({{"sub", "g-7"}, {"email", "seven@example.com"}})}})
                    .dump(),
                "application/json");
        });
    });
    Engine::Settings::Set("google_token_url", google.Url("/token"));
    Engine::Settings::Set("google_auth_url", "https://accounts.example/auth");
    GoogleSignIn provider;
    // The server addresses alone do not make the provider available. The client id does, and it
    // takes effect on an already constructed provider.
    EXPECT_FALSE(provider.Available());
    Engine::Settings::Set("google_web_client_id", "client-1");
    ASSERT_TRUE(provider.Available());

    const ProviderResult signed_ = Run(provider, [](const std::string& page) {
        const auto query = QueryOf(page);
        // A stray request first: turned away, the sign-in keeps waiting.
        EXPECT_EQ(Redirect(page, "/favicon.ico"), 404);
        // The state was decoded when the page's query was parsed, so it is encoded again before it
        // goes into a new query.
        EXPECT_EQ(
            Redirect(page, "/?code=the-code&state=" + FormEncoding::Percent(query.at("state"))),
            200);
    });
    ASSERT_EQ(signed_.outcome, ProviderOutcome::Signed);
    EXPECT_EQ(signed_.email, "seven@example.com");
    EXPECT_EQ(signed_.postBody.rfind("id_token=", 0), 0u);
    EXPECT_NE(signed_.postBody.find("providerId=google.com"), std::string::npos);
    const auto page = QueryOf(opened);
    EXPECT_EQ(opened.rfind("https://accounts.example/auth?", 0), 0u);
    EXPECT_EQ(page.at("client_id"), "client-1");
    EXPECT_EQ(page.at("code_challenge_method"), "S256");
    EXPECT_EQ(page.at("redirect_uri").rfind("http://127.0.0.1:", 0), 0u);
    // Ties the two halves of PKCE together: the hash of the verifier sent to the token endpoint
    // must equal the challenge shown on the page.
    EXPECT_EQ(Pkce::ChallengeOf(verifierSeen), page.at("code_challenge"));

    struct Case {
        const char* what;
        const char* query;  // "%s" stands for the page's state
        ProviderOutcome outcome;
    };
    // Each case breaks one thing only. The forged state comes with a good code, so the state alone
    // must fail it, and the stale code comes with the right state, so the refusal has to come from
    // the token endpoint.
    for (const Case& c :
         {Case{"the player said no", "/?error=access_denied&state=%s", ProviderOutcome::Cancelled},
          Case{"another sign-in's state", "/?code=the-code&state=forged", ProviderOutcome::Failed},
          Case{"a code the provider refuses", "/?code=stale&state=%s", ProviderOutcome::Failed}}) {
        SCOPED_TRACE(c.what);
        const ProviderResult result = Run(provider, [&c](const std::string& page) {
            std::string path = c.query;
            // The forged case has no placeholder, so its path goes out unchanged.
            if (const auto at = path.find("%s"); at != std::string::npos)
                path.replace(at, 2, FormEncoding::Percent(QueryOf(page).at("state")));
            Redirect(page, path);
        });
        EXPECT_EQ(result.outcome, c.outcome);
        EXPECT_TRUE(result.postBody.empty());
    }
}

TEST_F(BrowserSignInTest, TwitterSignsEachStepAndWaitsForThePin) {
    // Collects one Authorization header per request in order: request token, access token, then
    // the email lookup. The indexes used further down depend on that order.
    std::vector<std::string> headers;
    ::Testing::LocalHttpServer twitter([&](httplib::Server& s) {
        s.Post("/oauth/request_token", [&](const httplib::Request& req, httplib::Response& res) {
            headers.push_back(req.get_header_value("Authorization"));
            res.set_content("oauth_token=req-1&oauth_token_secret=s1&oauth_callback_confirmed=true",
                            "text/plain");
        });
        s.Post("/oauth/access_token", [&](const httplib::Request& req, httplib::Response& res) {
            headers.push_back(req.get_header_value("Authorization"));
            res.set_content("oauth_token=user-1&oauth_token_secret=s2", "text/plain");
        });
        s.Get("/1.1/account/verify_credentials.json",
              [&](const httplib::Request& req, httplib::Response& res) {
                  headers.push_back(req.get_header_value("Authorization"));
                  res.set_content(R"({"email":"bird@example.com"})", "application/json");
              });
    });
    Engine::Settings::Set("twitter_api_url", twitter.Url());
    TwitterSignIn provider;
    Engine::Settings::Set("twitter_consumer_key", "key-1");
    EXPECT_FALSE(provider.Available());  // a key without its secret is no registration
    Engine::Settings::Set("twitter_consumer_secret", "secret-1");
    ASSERT_TRUE(provider.Available());
    int asked = 0;
    // The code is submitted from inside the callback, so the provider must accept one that arrives
    // before onCodeNeeded has returned.
    provider.onCodeNeeded = [&] {
        ++asked;
        provider.SubmitCode("1234567");
    };
    // The visit does nothing because this flow has no redirect: the player carries the PIN back by
    // hand.
    const ProviderResult result = Run(provider, [](const std::string&) {});
    ASSERT_EQ(result.outcome, ProviderOutcome::Signed);
    EXPECT_EQ(asked, 1);
    EXPECT_EQ(opened, twitter.Url("/oauth/authorize?oauth_token=req-1"));
    EXPECT_EQ(result.email, "bird@example.com");
    EXPECT_EQ(FormEncoding::Parse(result.postBody).at("access_token"), "user-1");
    EXPECT_EQ(FormEncoding::Parse(result.postBody).at("oauth_token_secret"), "s2");
    // Stops the test here if a request is absent, since the lines below index all three headers.
    ASSERT_EQ(headers.size(), 3u);
    EXPECT_NE(headers[0].find("oauth_callback=\"oob\""), std::string::npos);
    EXPECT_NE(headers[1].find("oauth_verifier=\"1234567\""), std::string::npos);
    EXPECT_NE(headers[1].find("oauth_token=\"req-1\""), std::string::npos);
    EXPECT_NE(headers[2].find("oauth_token=\"user-1\""), std::string::npos);
    // The consumer secret may only go into computing the signature and must not appear in a
    // header.
    for (const std::string& h : headers) {
        EXPECT_EQ(h.rfind("OAuth ", 0), 0u);
        EXPECT_EQ(h.find("secret-1"), std::string::npos);
    }

    // The player closes the window instead of typing it.
    provider.onCodeNeeded = [&] { provider.Cancel(); };
    EXPECT_EQ(Run(provider, [](const std::string&) {}).outcome, ProviderOutcome::Cancelled);
}

// Nothing steps the runtime between LoginAccount and the checks, so the refusal has to be reported
// within the call itself. Email is included although no provider was set for it, and is expected
// to be refused in the same way.
TEST(AccountProviders, WithoutARegistrationAProviderIsUnavailableAndItsSignInFailsAtOnce) {
    Engine::Settings::Clear();
    Engine::Settings::Set("auth_emulator_host", "http://127.0.0.1:9");
    Engine::Runtime runtime;
    auto& auth = runtime.CreateObject("Managers").AddComponent<AuthenticationManager>();
    auth.SetProvider(LoginType::Google, std::make_unique<GoogleSignIn>());
    auth.SetProvider(LoginType::Facebook, std::make_unique<FacebookSignIn>());
    auth.SetProvider(LoginType::Twitter, std::make_unique<TwitterSignIn>());
    std::vector<std::string> errors;
    auth.OnAuthenticationError.Listen([&](std::string e) { errors.push_back(e); });
    for (const LoginType type :
         {LoginType::Google, LoginType::Facebook, LoginType::Twitter, LoginType::Email}) {
        SCOPED_TRACE(ToString(type));
        EXPECT_FALSE(auth.IsProviderAvailable(type));
        auth.LoginAccount(type, true, "");
        EXPECT_FALSE(auth.IsAuthenticating());
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back(), TallowmereConstants::LOGIN_ERROR_LOADING_ERROR);
    }
    // Setting the app id is enough to make the provider registered earlier available, so
    // availability is not fixed when the provider is created.
    Engine::Settings::Set("facebook_app_id", "app-1");
    EXPECT_TRUE(auth.IsProviderAvailable(LoginType::Facebook));
    Engine::Settings::Clear();
}

}  // namespace
}  // namespace Gorsefield

namespace Gorsefield {
namespace {

// Facebook's code is traded by a GET with its values in the query, and the email takes a second
// request to /me with the token just received.
TEST_F(BrowserSignInTest, FacebookAsksTheGraphForTheEmailAndWithoutItGivesNoCredential) {
    // Switched between two runs to make only the email lookup fail.
    bool meAnswers = true;
    ::Testing::LocalHttpServer graph([&](httplib::Server& s) {
        s.Get("/oauth/access_token", [](const httplib::Request& req, httplib::Response& res) {
            if (req.get_param_value("code") != "fb-code" ||
                req.get_param_value("code_verifier").empty()) {
                res.status = 400;
                return;
            }
            res.set_content(R"({"access_token":"fb-token"})", "application/json");
        });
        s.Get("/me", [&](const httplib::Request& req, httplib::Response& res) {
            if (!meAnswers || req.get_param_value("access_token") != "fb-token") {
                res.status = 500;
                return;
            }
            res.set_content(R"({"email":"fb@example.com","id":"1"})", "application/json");
        });
    });
    Engine::Settings::Set("facebook_graph_url", graph.Url());
    Engine::Settings::Set("facebook_app_id", "app-1");
    FacebookSignIn provider;
    const auto visit = [](const std::string& page) {
        Redirect(page, "/?code=fb-code&state=" + FormEncoding::Percent(QueryOf(page).at("state")));
    };
    const ProviderResult result = Run(provider, visit);
    ASSERT_EQ(result.outcome, ProviderOutcome::Signed);
    EXPECT_EQ(result.email, "fb@example.com");
    EXPECT_EQ(FormEncoding::Parse(result.postBody).at("access_token"), "fb-token");
    EXPECT_EQ(FormEncoding::Parse(result.postBody).at("providerId"), "facebook.com");
    EXPECT_EQ(QueryOf(opened).at("scope"), "public_profile,email,user_friends");

    // The token exchange still succeeds in this run. The sign-in must fail all the same rather
    // than report a signed player without an email.
    meAnswers = false;
    EXPECT_EQ(Run(provider, visit).outcome, ProviderOutcome::Failed);
}

}  // namespace
}  // namespace Gorsefield
