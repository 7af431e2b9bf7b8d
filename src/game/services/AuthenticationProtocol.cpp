/*
 * Builds the requests of the account service and turns its replies into a success flag, an error
 * code and a body. Account calls go through Toolkit, which posts JSON, while Refresh posts a form
 * to the token host; both take the host from Base and the key from Key. Nothing is sent here: the
 * caller sends the request, hands the response to Read and can pass the code it finds to
 * ErrorTerm. Settings are read afresh for each request, so no state is kept between calls.
 */
#include "game/services/AuthenticationProtocol.h"

#include "engine/platform/Settings.h"
#include "game/core/TallowmereConstants.h"
#include "game/services/ServiceEndpoints.h"

namespace Gorsefield::AuthenticationProtocol {

using Tallowmere::TallowmereConstants;

namespace {

std::string Key() {
    const std::string key = Engine::Settings::GetOr("auth_api_key", "");
    // The emulator takes any key but wants one.
    return key.empty() ? "emulator" : key;
}

// The emulator wins when both settings are present. The service's host name then becomes the start
// of the path, so callers append the same "/v1/..." in either case.
std::string Base(std::string_view service) {
    const std::string emulator = Engine::Settings::GetOr("auth_emulator_host", "");
    if (!emulator.empty())
        return ServiceEndpoints::Join(emulator, "http", "/" + std::string(service));
    return "https://" + std::string(service);
}

Engine::Net::HttpRequest Post(const std::string& url, std::string body, const char* type) {
    Engine::Net::HttpRequest request = ServiceEndpoints::Get(url);
    request.method = Engine::Net::HttpMethod::Post;
    request.body = std::move(body);
    request.headers.emplace_back("Content-Type", type);
    return request;
}

Engine::Net::HttpRequest Toolkit(std::string_view method, const nlohmann::json& body) {
    return Post(Base("identitytoolkit.googleapis.com") + "/v1/accounts:" + std::string(method) +
                    "?key=" + Key(),
                body.dump(), "application/json");
}

// "INVALID_ID_TOKEN : more words" gives "INVALID_ID_TOKEN".
std::string CodeOf(std::string message) {
    // A bare code holds neither character and comes back whole.
    const auto end = message.find_first_of(" :");
    if (end != std::string::npos) message.resize(end);
    return message;
}

}  // namespace

bool Configured() {
    return !Engine::Settings::GetOr("auth_api_key", "").empty() ||
           !Engine::Settings::GetOr("auth_emulator_host", "").empty();
}

// The body has no e-mail or password, which is how the service is asked for an anonymous account.
Engine::Net::HttpRequest SignUp() {
    return Toolkit("signUp", {{"returnSecureToken", true}});
}

Engine::Net::HttpRequest SignInWithIdp(std::string_view postBody, std::string_view idToken) {
    nlohmann::json body = {{"postBody", postBody},
                           {"requestUri", "http://localhost"},
                           {"returnSecureToken", true},
                           {"returnIdpCredential", true}};
    // For a plain sign-in the field is left out rather than sent empty.
    if (!idToken.empty()) body["idToken"] = idToken;
    return Toolkit("signInWithIdp", body);
}

Engine::Net::HttpRequest UpdateDisplayName(std::string_view idToken, std::string_view name) {
    return Toolkit("update",
                   {{"idToken", idToken}, {"displayName", name}, {"returnSecureToken", true}});
}

Engine::Net::HttpRequest Lookup(std::string_view idToken) {
    return Toolkit("lookup", {{"idToken", idToken}});
}

Engine::Net::HttpRequest CreateAuthUri(std::string_view email) {
    return Toolkit("createAuthUri", {{"identifier", email}, {"continueUri", "http://localhost"}});
}

Engine::Net::HttpRequest Refresh(std::string_view refreshToken) {
    return Post(Base("securetoken.googleapis.com") + "/v1/token?key=" + Key(),
                "grant_type=refresh_token&refresh_token=" + std::string(refreshToken),
                "application/x-www-form-urlencoded");
}

// The checks run from the outside in: transport, JSON, HTTP status, then failures reported inside
// a 200. `ok` is set only after the last one, so each early return is a failure.
Reply Read(const Engine::Net::HttpResponse& response) {
    Reply reply;
    if (response.error != Engine::Net::HttpError::None) return reply;
    // The false turns exceptions off: broken text gives a discarded value, which is not an object
    // and is caught by the next check.
    reply.body = nlohmann::json::parse(response.body, nullptr, false);
    if (!reply.body.is_object()) {
        reply.body = nlohmann::json::object();
        return reply;
    }
    if (!response.Succeeded()) {
        // {"error": {"message": "INVALID_ID_TOKEN : more"}} gives "INVALID_ID_TOKEN". Without such
        // an object the code stays empty, but the reply still counts as failed.
        const auto error = reply.body.find("error");
        if (error != reply.body.end() && error->is_object())
            reply.code = CodeOf(Text(*error, "message"));
        return reply;
    }
    if (const std::string message = Text(reply.body, "errorMessage"); !message.empty()) {
        reply.code = CodeOf(message);
        return reply;
    }
    if (reply.body.value("needConfirmation", false)) {
        // Uses the code ErrorTerm already knows, so both forms of this failure show the same term.
        reply.code = "EMAIL_EXISTS";
        return reply;
    }
    reply.ok = true;
    return reply;
}

// An unknown code, or the empty one of a network failure, ends at the general loading error.
const char* ErrorTerm(std::string_view code) {
    if (code == "EMAIL_EXISTS" || code == "CREDENTIAL_ALREADY_IN_USE" ||
        code == "FEDERATED_USER_ID_ALREADY_LINKED")
        return TallowmereConstants::LOGIN_ERROR_ALREADY_USE;
    if (code == PROVIDER_ALREADY_LINKED) return TallowmereConstants::LOGIN_ERROR_ALREADY_LINKED;
    return TallowmereConstants::LOGIN_ERROR_LOADING_ERROR;
}

std::string Text(const nlohmann::json& body, const char* key) {
    // The type is checked before get, which would throw on a number or null. Callers can't tell a
    // missing field from an empty one.
    const auto it = body.find(key);
    return it != body.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace Gorsefield::AuthenticationProtocol
