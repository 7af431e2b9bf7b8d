/*
 * Runs a browser sign-in up to the authorization code and offers the HTTP helpers for the steps
 * after it. AuthorizeInBrowser starts the loopback listener, opens the page, waits in
 * AwaitRedirect and checks the answer. The routines hand results back through pointers, so the
 * targets must outlive them. Cancel only sets _cancelled, which the wait reads on its next turn.
 */
#include "game/services/BrowserSignIn.h"

#include "engine/core/Component.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Application.h"
#include "engine/platform/Settings.h"
#include "game/services/Pkce.h"
#include "game/services/ServiceEndpoints.h"

namespace Gorsefield {

Engine::Routine BrowserSignIn::AuthorizeInBrowser(std::string pageUrl, std::string clientId,
                                                  std::string scope, Authorization* out) {
    // Cleared for each sign-in, or an earlier Cancel would end this wait at once.
    _cancelled = false;
    _startedAt = Engine::Time::NowPrecise();
    // Lives in the routine's frame, so it listens until the routine ends. It must exist before the
    // page opens, since its address is part of the request.
    LoopbackRedirect redirect;
    const Pkce pkce = Pkce::Make();
    const std::string state = SecureRandomText(16);
    // These early exits write no outcome: it stays as the caller passed it, Failed in a fresh
    // Authorization.
    if (!redirect.Listening() || pkce.verifier.empty() || state.empty()) co_return;
    out->redirectUri = redirect.Uri();
    out->verifier = pkce.verifier;
    FormEncoding::Fields fields;
    fields.emplace_back("client_id", std::move(clientId));
    fields.emplace_back("scope", std::move(scope));
    fields.emplace_back("redirect_uri", out->redirectUri);
    fields.emplace_back("response_type", "code");
    // The answer must bring this value back. One without a state reads as empty and can't match,
    // because an empty state was refused above.
    fields.emplace_back("state", state);
    // Only the challenge goes through the browser; the verifier stays in `out` for the code
    // exchange.
    fields.emplace_back("code_challenge", pkce.challenge);
    fields.emplace_back("code_challenge_method", "S256");
    if (!OpenBrowser(pageUrl + "?" + FormEncoding::Form(fields))) co_return;
    std::optional<std::map<std::string, std::string>> answer;
    co_await AwaitRedirect(&redirect, &answer);
    if (!answer) {
        out->outcome = ProviderOutcome::Cancelled;
        co_return;
    }
    // Another page's redirect, or a forged one: not this sign-in's answer.
    if ((*answer)["state"] != state) co_return;
    if (answer->contains("error")) {
        // Only a refusal by the player counts as Cancelled; other provider errors leave the
        // outcome as it was.
        if ((*answer)["error"] == "access_denied") out->outcome = ProviderOutcome::Cancelled;
        co_return;
    }
    out->code = (*answer)["code"];
    // A redirect without a code reads as an empty one and is not Signed.
    if (!out->code.empty()) out->outcome = ProviderOutcome::Signed;
}

bool BrowserSignIn::OpenBrowser(const std::string& url) const {
    return _browser ? _browser(url) : Engine::Application::OpenURL(url);
}

Engine::Routine BrowserSignIn::AwaitRedirect(
    LoopbackRedirect* redirect, std::optional<std::map<std::string, std::string>>* answer) {
    // Polls once a frame. Cancelling and the time limit are checked before the poll, so an answer
    // arriving after either is not taken.
    while (!_cancelled && Engine::Time::NowPrecise() - _startedAt < TIME_LIMIT_SECONDS) {
        *answer = redirect->Poll();
        if (*answer) co_return;
        co_await Engine::NextFrame{};
    }
}

Engine::Routine BrowserSignIn::Send(Engine::Component* owner, Engine::Net::HttpRequest request,
                                    Engine::Net::HttpResponse* response) {
    Engine::Net::HttpHandle handle =
        Engine::Net::HttpClient::Of(owner->GetGameObject().GetRuntime()).Send(std::move(request));
    co_await handle.Wait();
    *response = handle.Response();
}

Engine::Net::HttpRequest BrowserSignIn::Request(Engine::Net::HttpMethod method, std::string url) {
    Engine::Net::HttpRequest request = ServiceEndpoints::Get(std::move(url));
    request.method = method;
    // Only a Post gets the form type; the caller fills in the body.
    if (method == Engine::Net::HttpMethod::Post)
        request.headers.emplace_back("Content-Type", "application/x-www-form-urlencoded");
    return request;
}

std::string BrowserSignIn::Endpoint(const char* key, const char* fallback) {
    // A setting that is present but empty counts as not set.
    const std::string value = Engine::Settings::GetOr(key, "");
    return value.empty() ? fallback : value;
}

}  // namespace Gorsefield
