#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>

#include "engine/net/HttpRequest.h"
#include "game/services/FormEncoding.h"
#include "game/services/LoopbackRedirect.h"
#include "game/services/ProviderSignIn.h"

namespace Gorsefield {

// What the desktop sign-ins share: the system browser opens the provider's page, the answer
// comes back to a loopback redirect or as a code the player types, and the provider's
// endpoints are asked on the HTTP client. A sign-in not finished within TIME_LIMIT_SECONDS
// (game time) counts as cancelled.
class BrowserSignIn : public ProviderSignIn {
public:
    using Browser = std::function<bool(const std::string& url)>;
    // Tests put a browser of their own here; the game opens the system's.
    void SetBrowser(Browser browser) { _browser = std::move(browser); }
    void Cancel() override { _cancelled = true; }

    static constexpr double TIME_LIMIT_SECONDS = 300.0;

protected:
    // The authorization-code step with PKCE: the page at `pageUrl` for `clientId` and `scope`,
    // with the redirect, challenge and state added. Signed with the code, redirect and verifier
    // the exchange needs; Cancelled when the player said no or gave up; Failed otherwise.
    struct Authorization {
        ProviderOutcome outcome = ProviderOutcome::Failed;
        std::string code;
        std::string redirectUri;
        std::string verifier;
    };
    Engine::Routine AuthorizeInBrowser(std::string pageUrl, std::string clientId, std::string scope,
                                       Authorization* out);

    bool OpenBrowser(const std::string& url) const;
    // Waits for the redirect's answer; none when cancelled or out of time.
    Engine::Routine AwaitRedirect(LoopbackRedirect* redirect,
                                  std::optional<std::map<std::string, std::string>>* answer);
    Engine::Routine Send(Engine::Component* owner, Engine::Net::HttpRequest request,
                         Engine::Net::HttpResponse* response);
    static Engine::Net::HttpRequest Request(Engine::Net::HttpMethod method, std::string url);
    // A deployment setting, or the provider's real endpoint.
    static std::string Endpoint(const char* key, const char* fallback);

    bool _cancelled = false;
    double _startedAt = 0.0;

private:
    Browser _browser;
};

}  // namespace Gorsefield
