#pragma once

#include <string>

#include "game/menus/AccountService.h"

namespace Gorsefield {

// The account service of a build without one: nobody is signed in, no provider can be asked,
// and every request fails at once with LOGIN_ERROR_LOADING_ERROR.
class OfflineAccounts : public AccountService {
public:
    static constexpr const char* kUnavailableError = "LOGIN_ERROR_LOADING_ERROR";

    bool HasUser() const override { return false; }
    bool IsGuest() const override { return true; }
    bool IsLinked(LoginType) const override { return false; }
    bool IsAvailable(LoginType) const override { return false; }

    void Link(LoginType type) override { Refuse(type); }
    void SignIn(LoginType type) override { Refuse(type); }
    // Its requests end at once, so none ever waits for a code.
    void SubmitCode(std::string) override {}
    void CancelCode() override {}

    Engine::Event<LoginType>& OnAuthenticationStarted() override { return _started; }
    Engine::Event<>& OnAuthenticationSuccess() override { return _success; }
    Engine::Event<std::string>& OnAuthenticationError() override { return _error; }
    Engine::Event<LoginType>& OnCodeNeeded() override { return _codeNeeded; }

private:
    void Refuse(LoginType type) {
        _started.Invoke(type);
        _error.Invoke(kUnavailableError);
    }

    Engine::Event<LoginType> _started;
    Engine::Event<> _success;
    Engine::Event<std::string> _error;
    Engine::Event<LoginType> _codeNeeded;
};

}  // namespace Gorsefield
