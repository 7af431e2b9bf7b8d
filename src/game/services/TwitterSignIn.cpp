/*
 * Signs a player in with three signed requests: one for a temporary token, one that trades it and
 * the typed PIN for an access token, and one that reads the account's e-mail. A single credentials
 * value runs through these steps and takes over the new token and secret after each exchange, so
 * the next request is signed with the latest pair. Between the first two the routine waits for the
 * PIN to appear in a shared member.
 */
#include "game/services/TwitterSignIn.h"

#include <nlohmann/json.hpp>

#include "engine/core/Time.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WallClock.h"
#include "game/core/TallowmereConstants.h"
#include "game/services/Pkce.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

OAuth1::Credentials App() {
    return {Engine::Settings::GetOr("twitter_consumer_key", ""),
            Engine::Settings::GetOr("twitter_consumer_secret", ""), "", ""};
}

std::string Api() {
    const std::string value = Engine::Settings::GetOr("twitter_api_url", "");
    return value.empty() ? "https://api.twitter.com" : value;
}

}  // namespace

bool TwitterSignIn::Available() const {
    const OAuth1::Credentials app = App();
    return !app.consumerKey.empty() && !app.consumerSecret.empty();
}

// The signature takes the bare address and the query fields separately, so the query is appended
// only afterwards, from the same fields. Each header gets a fresh random text and the time in
// whole seconds: 1,500 milliseconds become 1.
Engine::Routine TwitterSignIn::Signed(Engine::Component* owner, Engine::Net::HttpMethod method,
                                      std::string url, FormEncoding::Fields query,
                                      FormEncoding::Fields extra, OAuth1::Credentials credentials,
                                      Engine::Net::HttpResponse* reply) {
    const long long now = Engine::WallClock::UtcNow().ToUnixMilliseconds() / 1000;
    const std::string header =
        OAuth1::Authorization(method == Engine::Net::HttpMethod::Post ? "POST" : "GET", url, query,
                              extra, credentials, SecureRandomText(24), now);
    Engine::Net::HttpRequest request =
        Request(method, query.empty() ? url : url + "?" + FormEncoding::Form(query));
    request.headers.emplace_back("Authorization", header);
    co_await Send(owner, std::move(request), reply);
}

Engine::Routine TwitterSignIn::SignIn(Engine::Component& owner, ProviderResult* result) {
    // Set first, so an early return that sets nothing else reports a failure.
    result->outcome = ProviderOutcome::Failed;
    _cancelled = false;
    // A PIN left from an earlier attempt would end the wait below at once.
    _pin.clear();
    _startedAt = Engine::Time::NowPrecise();
    OAuth1::Credentials credentials = App();
    Engine::Net::HttpResponse reply;
    FormEncoding::Fields callback;
    callback.emplace_back("oauth_callback", "oob");
    co_await Signed(&owner, Engine::Net::HttpMethod::Post, Api() + "/oauth/request_token", {},
                    std::move(callback), credentials, &reply);
    auto fields = FormEncoding::Parse(reply.body);
    if (!reply.Succeeded() || fields["oauth_token"].empty()) co_return;
    credentials.token = fields["oauth_token"];
    credentials.tokenSecret = fields["oauth_token_secret"];
    FormEncoding::Fields page;
    page.emplace_back("oauth_token", credentials.token);
    if (!OpenBrowser(Api() + "/oauth/authorize?" + FormEncoding::Form(page))) co_return;
    if (onCodeNeeded) onCodeNeeded();
    // After the loop only the PIN counts: one typed in the same frame as a cancel still goes
    // through, while a cancel or the time limit without a PIN both end as Cancelled. The time runs
    // from the start of the sign-in, so the token request uses up part of it.
    while (_pin.empty() && !_cancelled &&
           Engine::Time::NowPrecise() - _startedAt < TIME_LIMIT_SECONDS)
        co_await Engine::NextFrame{};
    if (_pin.empty()) {
        result->outcome = ProviderOutcome::Cancelled;
        co_return;
    }
    FormEncoding::Fields verifier;
    verifier.emplace_back("oauth_verifier", _pin);
    co_await Signed(&owner, Engine::Net::HttpMethod::Post, Api() + "/oauth/access_token", {},
                    std::move(verifier), credentials, &reply);
    fields = FormEncoding::Parse(reply.body);
    if (!reply.Succeeded() || fields["oauth_token"].empty()) co_return;
    credentials.token = fields["oauth_token"];
    credentials.tokenSecret = fields["oauth_token_secret"];
    FormEncoding::Fields query;
    query.emplace_back("include_email", "true");
    query.emplace_back("skip_status", "true");
    co_await Signed(&owner, Engine::Net::HttpMethod::Get,
                    Api() + "/1.1/account/verify_credentials.json", std::move(query), {},
                    credentials, &reply);
    // With exceptions turned off, a body that is not JSON gives a discarded value, which is no
    // object and so ends as a failure.
    const auto doc = nlohmann::json::parse(reply.body, nullptr, false);
    if (!reply.Succeeded() || !doc.is_object()) co_return;
    FormEncoding::Fields credential;
    credential.emplace_back("access_token", credentials.token);
    credential.emplace_back("oauth_token_secret", credentials.tokenSecret);
    credential.emplace_back("providerId", TallowmereConstants::AUTH_PROVIDER_TWITTER);
    result->outcome = ProviderOutcome::Signed;
    result->postBody = FormEncoding::Form(credential);
    // A missing e-mail does not fail the sign-in; it is passed on empty.
    result->email = doc.contains("email") && doc["email"].is_string()
                        ? doc["email"].get<std::string>()
                        : std::string();
}

}  // namespace Gorsefield
