#pragma once

#include <string>

#include "engine/core/Component.h"
#include "game/menus/AccountService.h"

namespace Gorsefield {

// The settings screen's account window over the game's account service: it reads the linked
// identities of the signed-in account and passes links and sign-ins on, with the answers.
class AuthenticationAccounts : public Engine::Component, public AccountService {
public:
    bool HasUser() const override;
    bool IsGuest() const override;
    bool IsLinked(LoginType type) const override;
    bool IsAvailable(LoginType type) const override;

    void Link(LoginType type) override { Request(type, true); }
    void SignIn(LoginType type) override { Request(type, false); }
    void SubmitCode(std::string code) override;
    void CancelCode() override;

    Engine::Event<LoginType>& OnAuthenticationStarted() override { return _started; }
    Engine::Event<>& OnAuthenticationSuccess() override { return _success; }
    Engine::Event<std::string>& OnAuthenticationError() override { return _error; }
    Engine::Event<LoginType>& OnCodeNeeded() override { return _codeNeeded; }

protected:
    void OnDestroy() override;

private:
    void Request(LoginType type, bool isLinking);
    void Listen(bool on);
    void HandleSuccess();
    void HandleError(std::string term);
    void HandleCodeNeeded(LoginType type) { _codeNeeded.Invoke(type); }

    bool _listening = false;
    Engine::Event<LoginType> _started;
    Engine::Event<> _success;
    Engine::Event<std::string> _error;
    Engine::Event<LoginType> _codeNeeded;
};

}  // namespace Gorsefield
