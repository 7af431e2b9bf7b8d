#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/net/HttpRequest.h"
#include "game/data/ProfileServices.h"
#include "game/services/AuthAccount.h"
#include "game/services/AuthenticationProtocol.h"
#include "game/services/LoginType.h"
#include "game/services/ProviderSignIn.h"
#include "game/services/User.h"

namespace Gorsefield {

// Gives every player an account with the authentication service, so the profile can be kept in
// the cloud under its user id: a guest account at the first start, to which a Facebook, Google
// or Twitter identity can be linked, or with which a player signs in on another machine. The
// account survives restarts through the session file. Every answer arrives on the main thread
// (the HTTP client is polled by the frame).
//
// The settings screen's account window: IsProviderAvailable for each button (unavailable when
// the deployment has no registration for it), AuthUser for the linked flags (dimmed buttons),
// LoginAccount(type, isLinking, "") to link or sign in, and OnAuthenticating (waiting),
// OnAuthenticationSuccess and OnAuthenticationError (a LOGIN_ERROR_* term) for the answer.
// Twitter's page shows a PIN: OnCodeNeeded asks for it, SubmitCode hands it over, and
// CancelSignIn ends a sign-in the player gave up on. A sign-in that is not a link drops the
// profile; the window then reloads it (PlayerLoader::Load) and uploads it.
class AuthenticationManager : public Engine::Component, public AccountStatus {
public:
    static AuthenticationManager* Instance();

    // The authentication service is configured for this deployment ("Auth" of the start-up).
    bool HasAuth() const { return _hasAuth; }
    // The signed-in account, or null.
    const AuthAccount* CurrentUser() const { return _account ? &*_account : nullptr; }
    const User& AuthUser() const { return _authUser; }

    bool IsAuthAvailable() const override { return _hasAuth; }
    bool IsSignedIn() const override { return _account.has_value(); }
    std::string SignedInUserId() const override { return _account ? _account->userId : ""; }

    void AuthenticateGuest(std::string serverName);
    void LoginAccount(LoginType type, bool isLinking, std::string serverName);
    void Logout();
    void EmailIsRegistered(std::string email);
    bool IsEmailVerified() const { return _account && _account->emailVerified; }
    static bool IsServer(std::string_view server);
    // The storage location of this deployment: "gs://" and the bucket.
    static std::string DefaultServer();

    bool IsProviderAvailable(LoginType type) const;
    // A sign-in or link is under way; another asked for meanwhile fails at once.
    bool IsAuthenticating() const { return _busy; }
    // Replaces a provider's sign-in (the scene builds the desktop ones; tests their own).
    void SetProvider(LoginType type, std::unique_ptr<ProviderSignIn> provider);
    ProviderSignIn* Provider(LoginType type) const;

    // For the cloud store: makes sure an id token is held and fresh (refreshing it before it
    // expires, and asking once what the account looks like). `*ok` says whether it is.
    Engine::Routine FreshIdToken(bool* ok);
    const std::string& IdToken() const;

    Engine::Event<std::string> OnAuthenticationError;
    Engine::Event<bool> OnEmailRegistered;
    Engine::Event<> OnAuthenticationSuccess;
    Engine::Event<> OnUserVerified;  // declared for listeners; the game has no e-mail sign-in
    // A provider's sign-in started and the window should show that it waits.
    Engine::Event<> OnAuthenticating;
    // The provider's page shows the player a code (Twitter's PIN) to give to SubmitCode.
    Engine::Event<LoginType> OnCodeNeeded;

    // The code the player typed, for the sign-in under way.
    void SubmitCode(std::string code);
    // Ends the provider's sign-in under way as cancelled (the player closed the window).
    void CancelSignIn();

    // Seconds before its expiry at which an id token is refreshed.
    static constexpr double REFRESH_MARGIN_SECONDS = 300.0;

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Routine GuestRoutine(std::string serverName);
    Engine::Routine LoginRoutine(LoginType type, bool isLinking, std::string serverName);
    Engine::Routine CredentialRoutine(std::string postBody, std::string email);
    Engine::Routine FinishRoutine();
    Engine::Routine SignUpRoutine(bool* ok, std::string* code);
    Engine::Routine LookupRoutine(bool* ok);
    Engine::Routine EmailRoutine(std::string email);
    Engine::Routine Send(Engine::Net::HttpRequest request, AuthenticationProtocol::Reply* reply);

    // Takes the tokens of a sign-up, sign-in or refresh reply; a new user id starts afresh.
    void Adopt(const nlohmann::json& body, bool refreshReply);
    void Describe(const nlohmann::json& user);
    void RefreshAuthUser();
    void SaveSession();
    void Fail(const std::string& term);
    void SendAuthenticationSuccess();
    // The loading manager's reset curtain as a busy overlay (Twitter's sign-in).
    void ShowBusyCurtain(bool shown);
    // Forgets the account here (its session file too); the service keeps it.
    void ForgetAccount();

    bool _hasAuth = false;
    std::optional<AuthAccount> _account;
    User _authUser;
    std::string _serverName;
    bool _isLinking = false;
    bool _busy = false;
    bool _refreshing = false;
    LoginType _activeType = LoginType::Email;
    bool _curtainShown = false;
    std::array<std::unique_ptr<ProviderSignIn>, 4> _providers;
};

}  // namespace Gorsefield
