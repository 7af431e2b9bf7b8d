#pragma once

#include "game/services/BrowserSignIn.h"

namespace Gorsefield {

// Google's OAuth 2.0 for installed apps: the browser, a loopback redirect and PKCE, then the
// code exchanged for an ID token. Its client id is the deployment's "google_web_client_id"
// ("google_client_secret" when the registration has one).
class GoogleSignIn : public BrowserSignIn {
public:
    bool Available() const override;
    Engine::Routine SignIn(Engine::Component& owner, ProviderResult* result) override;
};

// The "email" claim of an ID token, or empty (the token is the service's to check).
std::string EmailOfIdToken(const std::string& idToken);

}  // namespace Gorsefield
