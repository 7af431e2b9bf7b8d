#pragma once

#include <string>

#include "engine/core/Event.h"
#include "game/services/LoginType.h"

namespace Gorsefield {

// What the settings screen's account window asks of the account service: which providers
// the signed-in account has, and linking one to it or signing in with one. A request ends
// with exactly one of OnAuthenticationSuccess or OnAuthenticationError (the LOGIN_ERROR_*
// term to show), possibly before Link or SignIn returns. A provider whose page shows the
// player a code (Twitter's PIN) raises OnCodeNeeded meanwhile and waits for SubmitCode, or
// for CancelCode, which ends the request as failed.
class AccountService {
public:
    virtual ~AccountService() = default;

    // A signed-in account exists (a guest counts).
    virtual bool HasUser() const = 0;
    // The signed-in account has no provider linked.
    virtual bool IsGuest() const = 0;
    virtual bool IsLinked(LoginType type) const = 0;
    // The provider can be asked at all on this build (its app id is configured).
    virtual bool IsAvailable(LoginType type) const = 0;

    virtual void Link(LoginType type) = 0;
    // Signing in with a provider drops the profile in memory, so the next load fetches that
    // account's.
    virtual void SignIn(LoginType type) = 0;
    virtual void SubmitCode(std::string code) = 0;
    virtual void CancelCode() = 0;

    virtual Engine::Event<LoginType>& OnAuthenticationStarted() = 0;
    virtual Engine::Event<>& OnAuthenticationSuccess() = 0;
    virtual Engine::Event<std::string>& OnAuthenticationError() = 0;
    virtual Engine::Event<LoginType>& OnCodeNeeded() = 0;
};

}  // namespace Gorsefield
