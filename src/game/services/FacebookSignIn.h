#pragma once

#include "game/services/BrowserSignIn.h"

namespace Gorsefield {

// Facebook Login in the browser: a loopback redirect and PKCE, the code exchanged for an
// access token, then the Graph API asked for the e-mail. The app is the deployment's
// "facebook_app_id".
class FacebookSignIn : public BrowserSignIn {
public:
    bool Available() const override;
    Engine::Routine SignIn(Engine::Component& owner, ProviderResult* result) override;
};

}  // namespace Gorsefield
