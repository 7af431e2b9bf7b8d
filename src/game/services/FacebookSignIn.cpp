#include "game/services/FacebookSignIn.h"

#include <nlohmann/json.hpp>

#include "engine/platform/Settings.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {
std::string AppId() {
    return Engine::Settings::GetOr("facebook_app_id", "");
}
}  // namespace

bool FacebookSignIn::Available() const {
    return !AppId().empty();
}

Engine::Routine FacebookSignIn::SignIn(Engine::Component& owner, ProviderResult* result) {
    Authorization authorization;
    co_await AuthorizeInBrowser(
        Endpoint("facebook_dialog_url", "https://www.facebook.com/v19.0/dialog/oauth"), AppId(),
        "public_profile,email,user_friends", &authorization);
    result->outcome = authorization.outcome;
    if (authorization.outcome != ProviderOutcome::Signed) co_return;
    result->outcome = ProviderOutcome::Failed;
    const std::string graph = Endpoint("facebook_graph_url", "https://graph.facebook.com/v19.0");
    FormEncoding::Fields exchange;
    exchange.emplace_back("client_id", AppId());
    exchange.emplace_back("redirect_uri", authorization.redirectUri);
    exchange.emplace_back("code_verifier", authorization.verifier);
    exchange.emplace_back("code", authorization.code);
    Engine::Net::HttpResponse reply;
    co_await Send(&owner,
                  Request(Engine::Net::HttpMethod::Get,
                          graph + "/oauth/access_token?" + FormEncoding::Form(exchange)),
                  &reply);
    auto doc = nlohmann::json::parse(reply.body, nullptr, false);
    if (!reply.Succeeded() || !doc.is_object() || !doc.contains("access_token") ||
        !doc["access_token"].is_string())
        co_return;
    const std::string token = doc["access_token"].get<std::string>();
    FormEncoding::Fields me;
    me.emplace_back("fields", "email");
    me.emplace_back("access_token", token);
    co_await Send(&owner,
                  Request(Engine::Net::HttpMethod::Get, graph + "/me?" + FormEncoding::Form(me)),
                  &reply);
    doc = nlohmann::json::parse(reply.body, nullptr, false);
    // Without its answer the e-mail cannot be checked against the profile's.
    if (!reply.Succeeded() || !doc.is_object()) co_return;
    result->outcome = ProviderOutcome::Signed;
    FormEncoding::Fields credential;
    credential.emplace_back("access_token", token);
    credential.emplace_back("providerId", TallowmereConstants::AUTH_PROVIDER_FACEBOOK);
    result->postBody = FormEncoding::Form(credential);
    result->email = doc.contains("email") && doc["email"].is_string()
                        ? doc["email"].get<std::string>()
                        : std::string();
}

}  // namespace Gorsefield
