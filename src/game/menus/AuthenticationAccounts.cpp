/*
 * Passes the account window's questions and requests to the authentication manager and relays the
 * answers through its own events. The manager is fetched anew on each call, and when there is none
 * the questions get a plain answer and a request ends with the unavailable error. A request
 * announces itself, subscribes to the manager, and stays subscribed through a code prompt until
 * success or error arrives. The listening flag therefore also marks that a request is running, and
 * it decides whether a code or a cancel is passed on.
 */
#include "game/menus/AuthenticationAccounts.h"

#include "game/menus/OfflineAccounts.h"
#include "game/services/AuthenticationManager.h"
#include "game/services/User.h"

namespace Gorsefield {

bool AuthenticationAccounts::HasUser() const {
    const AuthenticationManager* auth = AuthenticationManager::Instance();
    return auth && auth->CurrentUser();
}

bool AuthenticationAccounts::IsGuest() const {
    const AuthenticationManager* auth = AuthenticationManager::Instance();
    // With no manager the player counts as a guest, in line with IsLinked reporting no provider.
    return !auth || auth->AuthUser().IsAnonymous();
}

bool AuthenticationAccounts::IsLinked(LoginType type) const {
    const AuthenticationManager* auth = AuthenticationManager::Instance();
    if (!auth) return false;
    const User& user = auth->AuthUser();
    switch (type) {
        case LoginType::Facebook:
            return user.IsFacebook;
        case LoginType::Google:
            return user.IsGoogle;
        case LoginType::Twitter:
            return user.IsTwitter;
        case LoginType::Email:
            return user.IsPassword;
    }
    return false;
}

bool AuthenticationAccounts::IsAvailable(LoginType type) const {
    const AuthenticationManager* auth = AuthenticationManager::Instance();
    return auth && auth->IsProviderAvailable(type);
}

void AuthenticationAccounts::Request(LoginType type, bool isLinking) {
    // Announced before anything can fail or answer, so listeners see the start ahead of the result
    // even when the error below follows at once.
    _started.Invoke(type);
    AuthenticationManager* auth = AuthenticationManager::Instance();
    if (!auth) {
        _error.Invoke(OfflineAccounts::kUnavailableError);
        return;
    }
    // Listening only while a request of ours runs: the start-up's guest sign-in answers too.
    Listen(true);
    // The subscription has to be in place before this call, because the answer may come before it
    // returns.
    auth->LoginAccount(type, isLinking, "");
}

void AuthenticationAccounts::Listen(bool on) {
    AuthenticationManager* auth = AuthenticationManager::Instance();
    // Asking for the state already in force does nothing, so handlers are not attached twice and
    // one answer is not relayed twice. Without a manager the flag keeps its value.
    if (!auth || on == _listening) return;
    _listening = on;
    if (on) {
        auth->OnAuthenticationSuccess.Attach(this, &AuthenticationAccounts::HandleSuccess);
        auth->OnAuthenticationError.Attach(this, &AuthenticationAccounts::HandleError);
        auth->OnCodeNeeded.Attach(this, &AuthenticationAccounts::HandleCodeNeeded);
    } else {
        auth->OnAuthenticationSuccess.Detach(this, &AuthenticationAccounts::HandleSuccess);
        auth->OnAuthenticationError.Detach(this, &AuthenticationAccounts::HandleError);
        auth->OnCodeNeeded.Detach(this, &AuthenticationAccounts::HandleCodeNeeded);
    }
}

// Only a request of ours waits for a code: anyone else's is not ours to answer or end.
void AuthenticationAccounts::SubmitCode(std::string code) {
    AuthenticationManager* auth = AuthenticationManager::Instance();
    if (auth && _listening) auth->SubmitCode(std::move(code));
}

void AuthenticationAccounts::CancelCode() {
    AuthenticationManager* auth = AuthenticationManager::Instance();
    if (auth && _listening) auth->CancelSignIn();
}

void AuthenticationAccounts::HandleSuccess() {
    // Unsubscribing comes before the relay. A listener that starts another request from within the
    // event subscribes again, and doing this afterwards would cut that new request off from its
    // answer.
    Listen(false);
    _success.Invoke();
}

void AuthenticationAccounts::HandleError(std::string term) {
    Listen(false);
    _error.Invoke(term);
}

// Ends the subscription of a request still running, so the manager does not call into a destroyed
// component.
void AuthenticationAccounts::OnDestroy() {
    Listen(false);
}

}  // namespace Gorsefield
