#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>

#include "engine/net/HttpRequest.h"

namespace Gorsefield {

// The authentication service's REST protocol (Identity Toolkit v1 and the Secure Token
// service). The deployment settings say where it is: "auth_api_key" for the real service, or
// "auth_emulator_host" ("http://127.0.0.1:9099") for a local emulator, whose paths carry the
// service's host name. The key rides in the query: requests are never logged.
namespace AuthenticationProtocol {

// Either setting is there: without one the game has no authentication service.
bool Configured();

Engine::Net::HttpRequest SignUp();
// Signs in with a provider's credential ("id_token=...&providerId=google.com"), or links it to
// the account of `idToken` when that is not empty.
Engine::Net::HttpRequest SignInWithIdp(std::string_view postBody, std::string_view idToken);
Engine::Net::HttpRequest UpdateDisplayName(std::string_view idToken, std::string_view name);
Engine::Net::HttpRequest Lookup(std::string_view idToken);
Engine::Net::HttpRequest CreateAuthUri(std::string_view email);
Engine::Net::HttpRequest Refresh(std::string_view refreshToken);

// A reply read: `ok` with its body, or the service's error code ("EMAIL_EXISTS"). A failure
// inside a 200 reply ("errorMessage", or "needConfirmation" for an e-mail held by another
// account) is a failure too. `code` is empty when no code came (the network failed).
struct Reply {
    bool ok = false;
    std::string code;
    nlohmann::json body;
};
Reply Read(const Engine::Net::HttpResponse& response);

// The code our side gives a link to a provider the account already has.
inline constexpr const char* PROVIDER_ALREADY_LINKED = "PROVIDER_ALREADY_LINKED";

// The LOGIN_ERROR_* term the settings screen shows for an error code.
const char* ErrorTerm(std::string_view code);

// The text of a string field, or empty.
std::string Text(const nlohmann::json& body, const char* key);

}  // namespace AuthenticationProtocol

}  // namespace Gorsefield
