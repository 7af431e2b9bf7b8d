#pragma once

#include <string>

#include "game/services/BrowserSignIn.h"
#include "game/services/OAuth1.h"

namespace Gorsefield {

// Twitter's OAuth 1.0a PIN flow: a request token, the authorize page in the browser, which
// shows the player a PIN to type back (SubmitCode), then the access token and the e-mail. The
// app is the deployment's "twitter_consumer_key" and "twitter_consumer_secret".
class TwitterSignIn : public BrowserSignIn {
public:
    bool Available() const override;
    Engine::Routine SignIn(Engine::Component& owner, ProviderResult* result) override;
    void SubmitCode(std::string code) override { _pin = std::move(code); }

private:
    // A signed request of `credentials`; `extra` the step's own oauth_* field.
    Engine::Routine Signed(Engine::Component* owner, Engine::Net::HttpMethod method,
                           std::string url, FormEncoding::Fields query, FormEncoding::Fields extra,
                           OAuth1::Credentials credentials, Engine::Net::HttpResponse* reply);

    std::string _pin;
};

}  // namespace Gorsefield
