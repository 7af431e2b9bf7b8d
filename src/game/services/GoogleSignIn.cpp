#include "game/services/GoogleSignIn.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Settings.h"
#include "game/core/TallowmereConstants.h"
#include "game/services/Base64Url.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

std::string EmailOfIdToken(const std::string& idToken) {
    const auto first = idToken.find('.');
    const auto second = idToken.find('.', first == std::string::npos ? first : first + 1);
    if (first == std::string::npos || second == std::string::npos) return {};
    const auto claims = Base64Url::Decode(idToken.substr(first + 1, second - first - 1));
    if (!claims) return {};
    const auto doc = nlohmann::json::parse(*claims, nullptr, false);
    return doc.is_object() && doc.contains("email") && doc["email"].is_string()
               ? doc["email"].get<std::string>()
               : std::string();
}

bool GoogleSignIn::Available() const {
    return !TallowmereConstants::AUTH_GOOGLE_CLIENT_ID().empty();
}

Engine::Routine GoogleSignIn::SignIn(Engine::Component& owner, ProviderResult* result) {
    const std::string clientId = TallowmereConstants::AUTH_GOOGLE_CLIENT_ID();
    Authorization authorization;
    co_await AuthorizeInBrowser(
        Endpoint("google_auth_url", "https://accounts.google.com/o/oauth2/v2/auth"), clientId,
        "openid email", &authorization);
    result->outcome = authorization.outcome;
    if (authorization.outcome != ProviderOutcome::Signed) co_return;
    result->outcome = ProviderOutcome::Failed;
    FormEncoding::Fields form;
    form.emplace_back("code", authorization.code);
    form.emplace_back("client_id", clientId);
    form.emplace_back("redirect_uri", authorization.redirectUri);
    form.emplace_back("code_verifier", authorization.verifier);
    form.emplace_back("grant_type", "authorization_code");
    if (const std::string secret = Engine::Settings::GetOr("google_client_secret", "");
        !secret.empty())
        form.emplace_back("client_secret", secret);
    Engine::Net::HttpRequest exchange =
        Request(Engine::Net::HttpMethod::Post,
                Endpoint("google_token_url", "https://oauth2.googleapis.com/token"));
    exchange.body = FormEncoding::Form(form);
    Engine::Net::HttpResponse reply;
    co_await Send(&owner, std::move(exchange), &reply);
    const auto doc = nlohmann::json::parse(reply.body, nullptr, false);
    if (!reply.Succeeded() || !doc.is_object() || !doc.contains("id_token") ||
        !doc["id_token"].is_string())
        co_return;
    const std::string idToken = doc["id_token"].get<std::string>();
    result->outcome = ProviderOutcome::Signed;
    FormEncoding::Fields credential;
    credential.emplace_back("id_token", idToken);
    credential.emplace_back("providerId", TallowmereConstants::AUTH_PROVIDER_GOOGLE);
    result->postBody = FormEncoding::Form(credential);
    result->email = EmailOfIdToken(idToken);
}

}  // namespace Gorsefield
