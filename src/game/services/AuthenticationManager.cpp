/*
 * Runs the player's sign-in as coroutines around one optional account and one busy flag.
 * AuthenticateGuest and LoginAccount claim the flag and start GuestRoutine or LoginRoutine; a
 * provider's result goes on through CredentialRoutine, and both paths meet in FinishRoutine, which
 * settles the storage server. Fail and SendAuthenticationSuccess are the two ends of a flow: they
 * release the flag, then tell the listeners. Replies reach the account through Adopt (tokens) and
 * Describe (profile), and RefreshAuthUser copies the result to the public user. The account can be
 * forgotten during a wait, so code resuming from one must look at _account again.
 */
#include "game/services/AuthenticationManager.h"

#include <charconv>

#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/net/HttpClient.h"
#include "engine/platform/Log.h"
#include "game/core/LoadingManager.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/PlayerLoader.h"
#include "game/services/AuthenticationSession.h"
#include "game/services/StorageManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;
namespace Protocol = AuthenticationProtocol;

namespace {

constexpr const char* LogPrefix = "AUTHENTICATION MANAGER -- ";

// The service sends the lifetime as text, so "3600" is parsed to 3600.0. A missing, unreadable,
// zero or negative value falls back to one hour, so a token just received does not count as
// expired at once.
double Seconds(const nlohmann::json& body, const char* key) {
    const std::string text = Protocol::Text(body, key);
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    return ec == std::errc{} && value > 0.0 ? value : 3600.0;
}

// Refresh answers that mean the account is gone for this device, not that the network failed.
bool SessionIsDead(const std::string& code) {
    return code == "INVALID_REFRESH_TOKEN" || code == "TOKEN_EXPIRED" || code == "USER_NOT_FOUND" ||
           code == "USER_DISABLED";
}

// The enum value is the index into _providers; SetProvider and Provider check the range
// themselves.
std::size_t Slot(LoginType type) {
    return static_cast<std::size_t>(type);
}

bool KnownType(LoginType type) {
    return type == LoginType::Facebook || type == LoginType::Google || type == LoginType::Twitter;
}

// LoginRoutine compares this id with the providerId strings Describe stored, so the constants must
// match the service's spelling exactly.
const char* ProviderId(LoginType type) {
    switch (type) {
        case LoginType::Facebook:
            return TallowmereConstants::AUTH_PROVIDER_FACEBOOK;
        case LoginType::Google:
            return TallowmereConstants::AUTH_PROVIDER_GOOGLE;
        case LoginType::Twitter:
            return TallowmereConstants::AUTH_PROVIDER_TWITTER;
        case LoginType::Email:
            break;
    }
    return TallowmereConstants::AUTH_PROVIDER_EMAIL;
}

// The term for a provider whose own sign-in failed.
const char* ProviderFailure(LoginType type) {
    switch (type) {
        case LoginType::Facebook:
            return TallowmereConstants::LOGIN_ERROR_CANCEL;
        case LoginType::Twitter:
            return TallowmereConstants::LOGIN_ERROR_INCORRECT;
        default:
            return TallowmereConstants::LOGIN_ERROR_LOADING_ERROR;
    }
}

}  // namespace

AuthenticationManager* AuthenticationManager::Instance() {
    return Engine::Instance<AuthenticationManager>();
}

bool AuthenticationManager::IsServer(std::string_view server) {
    // Without the empty test, a deployment with no default server would accept the bare prefix as
    // a valid location.
    return !TallowmereConstants::SERVER_DEFAULT().empty() && server == DefaultServer();
}

std::string AuthenticationManager::DefaultServer() {
    return std::string(TallowmereConstants::SERVER_PREFIX) + TallowmereConstants::SERVER_DEFAULT();
}

void AuthenticationManager::Awake() {
    _hasAuth = Protocol::Configured();
    _serverName = DefaultServer();
    if (!_hasAuth) return;
    // Nothing is sent here. The restored account has a user id and refresh token but no id token,
    // so the first FreshIdToken call does the refresh and the lookup. Until then the user's linked
    // flags stay unset.
    if (const auto session = AuthenticationSession::Read()) {
        AuthAccount account;
        account.userId = session->userId;
        account.refreshToken = session->refreshToken;
        _account = std::move(account);
    }
    RefreshAuthUser();
}

void AuthenticationManager::OnDestroy() {
    ShowBusyCurtain(false);
    _busy = false;
    _refreshing = false;
}

void AuthenticationManager::ShowBusyCurtain(bool shown) {
    // _curtainShown is true only while this class has raised the curtain. That lets callers lower
    // it without asking first: a call with false does nothing unless the curtain is ours.
    if (shown == _curtainShown) return;
    LoadingManager* loading = LoadingManager::Instance();
    if (!loading) return;
    // Never over, or taking down, a curtain someone else raised.
    if (shown && loading->IsLoading()) return;
    _curtainShown = shown;
    if (shown)
        loading->ShowReset();
    else
        loading->HideReset();
}

void AuthenticationManager::SetProvider(LoginType type, std::unique_ptr<ProviderSignIn> provider) {
    // A null provider is allowed and empties the slot, which makes the type unavailable.
    if (Slot(type) >= _providers.size()) return;
    if (provider)
        provider->onCodeNeeded = [this, type] {
            ShowBusyCurtain(false);
            OnCodeNeeded.Invoke(type);
        };
    _providers[Slot(type)] = std::move(provider);
}

void AuthenticationManager::SubmitCode(std::string code) {
    // _activeType keeps its value after a sign-in ends, so _busy has to be tested first; a code
    // that arrives with no flow running is dropped.
    if (ProviderSignIn* provider = _busy ? Provider(_activeType) : nullptr)
        provider->SubmitCode(std::move(code));
}

void AuthenticationManager::CancelSignIn() {
    if (ProviderSignIn* provider = _busy ? Provider(_activeType) : nullptr) provider->Cancel();
}

ProviderSignIn* AuthenticationManager::Provider(LoginType type) const {
    return Slot(type) < _providers.size() ? _providers[Slot(type)].get() : nullptr;
}

bool AuthenticationManager::IsProviderAvailable(LoginType type) const {
    // Email is turned away by KnownType, even if a provider was set for it.
    const ProviderSignIn* provider = KnownType(type) ? Provider(type) : nullptr;
    return _hasAuth && provider && provider->Available();
}

const std::string& AuthenticationManager::IdToken() const {
    // The empty static lets a reference be returned when there is no account. The reference to a
    // real token points into _account, so take a copy before waiting on anything that may refresh
    // or forget it.
    static const std::string none;
    return _account ? _account->idToken : none;
}

// --- Requests -----------------------------------------------------------------------------

Engine::Routine AuthenticationManager::Send(Engine::Net::HttpRequest request,
                                            Protocol::Reply* reply) {
    // The reply pointer must stay valid until the request is done. Callers meet this by awaiting
    // Send with a Reply local to their own coroutine.
    Engine::Net::HttpHandle handle =
        Engine::Net::HttpClient::Of(GetGameObject().GetRuntime()).Send(std::move(request));
    co_await handle.Wait();
    *reply = Protocol::Read(handle.Response());
    if (!reply->ok) {
        const auto& response = handle.Response();
        // The code and the transport's state only: the request and reply carry secrets.
        Engine::Log::Warning(
            std::string(LogPrefix) + "the service said no (" +
            (reply->code.empty() ? Engine::Net::ToString(response.error) : reply->code) +
            ", status " + std::to_string(response.status) + ")");
    }
}

void AuthenticationManager::Adopt(const nlohmann::json& body, bool refreshReply) {
    // Refresh replies spell their fields in snake case, sign-up and sign-in replies in camel case.
    // A reply with no user id changes nothing, so callers that need the account check that id
    // themselves.
    const std::string userId = Protocol::Text(body, refreshReply ? "user_id" : "localId");
    if (userId.empty()) return;
    // Another user id replaces the whole account, so the name, e-mail and providers of the
    // previous one cannot carry over. The same id keeps them and only renews the tokens.
    if (!_account || _account->userId != userId) _account = AuthAccount{.userId = userId};
    _account->idToken = Protocol::Text(body, refreshReply ? "id_token" : "idToken");
    // A reply without a refresh token leaves the held one in place; overwriting it with nothing
    // would end the session at the next expiry.
    if (const std::string refresh =
            Protocol::Text(body, refreshReply ? "refresh_token" : "refreshToken");
        !refresh.empty())
        _account->refreshToken = refresh;
    // Expiry is kept on the game clock: a reply at second 100 with a lifetime of 3600 gives 3700.
    _account->idTokenExpiresAt =
        Engine::Time::NowPrecise() + Seconds(body, refreshReply ? "expires_in" : "expiresIn");
    SaveSession();
}

void AuthenticationManager::Describe(const nlohmann::json& user) {
    if (!_account) return;
    _account->displayName = Protocol::Text(user, "displayName");
    _account->email = Protocol::Text(user, "email");
    _account->emailVerified = user.value("emailVerified", false);
    // The list is rebuilt from the reply, so an identity the service no longer reports disappears
    // from the account.
    _account->providers.clear();
    if (const auto list = user.find("providerUserInfo"); list != user.end() && list->is_array())
        for (const auto& info : *list)
            if (info.is_object()) _account->providers.push_back(Protocol::Text(info, "providerId"));
    _account->describedByService = true;
}

void AuthenticationManager::SaveSession() {
    // Only the user id and refresh token are written. A failed write is logged and the sign-in
    // goes on, but the account will not be there after a restart.
    if (!_account || _account->refreshToken.empty()) return;
    std::string error;
    if (!AuthenticationSession::Write({_account->userId, _account->refreshToken}, &error))
        Engine::Log::Warning(std::string(LogPrefix) + "the session was not kept: " + error);
}

void AuthenticationManager::ForgetAccount() {
    _account.reset();
    _authUser = User();
    AuthenticationSession::Remove();
}

void AuthenticationManager::RefreshAuthUser() {
    if (!_account) return;
    // A different user id starts a new User, which is how linked flags of one account are kept
    // from showing on the next.
    if (_authUser.UserID != _account->userId) _authUser = User(_account->userId);
    // Set here only, never cleared: an identity once linked stays linked.
    for (const std::string& provider : _account->providers) {
        if (provider == TallowmereConstants::AUTH_PROVIDER_FACEBOOK) _authUser.IsFacebook = true;
        if (provider == TallowmereConstants::AUTH_PROVIDER_GOOGLE) _authUser.IsGoogle = true;
        if (provider == TallowmereConstants::AUTH_PROVIDER_TWITTER) _authUser.IsTwitter = true;
        if (provider == TallowmereConstants::AUTH_PROVIDER_EMAIL) _authUser.IsPassword = true;
    }
}

Engine::Routine AuthenticationManager::SignUpRoutine(bool* ok, std::string* code) {
    Protocol::Reply reply;
    // Success needs a localId as well as an ok reply: Adopt ignores a reply without one, and
    // _account, reset below, would then be empty when it is dereferenced.
    co_await Send(Protocol::SignUp(), &reply);
    *ok = reply.ok && !Protocol::Text(reply.body, "localId").empty();
    *code = reply.code;
    if (!*ok) co_return;
    _account.reset();
    Adopt(reply.body, false);
    _account->describedByService = true;  // a new guest: no name, no identities
}

Engine::Routine AuthenticationManager::LookupRoutine(bool* ok) {
    *ok = false;
    // When a lookup fails, describedByService stays as it was. An account not yet described is
    // therefore asked about again by the next FreshIdToken.
    if (!_account || _account->idToken.empty()) co_return;
    Protocol::Reply reply;
    co_await Send(Protocol::Lookup(_account->idToken), &reply);
    const auto users = reply.body.find("users");
    if (!reply.ok || users == reply.body.end() || !users->is_array() || users->empty()) co_return;
    Describe(users->front());
    RefreshAuthUser();
    *ok = true;
}

Engine::Routine AuthenticationManager::FreshIdToken(bool* ok) {
    *ok = false;
    // One refresh at a time; the others wait for it and take its answer.
    while (_refreshing)
        co_await Engine::NextFrame{};
    if (!_account) co_return;
    // An id token expiring at second 3700 is renewed from 3400 on. Waiters released by the loop
    // above test this again: after a good refresh they skip the request, after a failed one they
    // try in turn.
    if (_account->idToken.empty() ||
        Engine::Time::NowPrecise() >= _account->idTokenExpiresAt - REFRESH_MARGIN_SECONDS) {
        _refreshing = true;
        Protocol::Reply reply;
        co_await Send(Protocol::Refresh(_account->refreshToken), &reply);
        // Cleared before every early return below, otherwise the other callers would wait forever.
        _refreshing = false;
        // Logout may have run during the wait; its account must not be brought back by this reply.
        if (!_account) co_return;
        if (!reply.ok || Protocol::Text(reply.body, "user_id") != _account->userId) {
            // Other errors, such as a lost connection, keep the account and its session file so
            // that a later call can succeed.
            if (SessionIsDead(reply.code)) {
                Engine::Log::Warning(std::string(LogPrefix) +
                                     "the saved session is no longer valid; signed out");
                ForgetAccount();
            }
            co_return;
        }
        Adopt(reply.body, true);
    }
    // The lookup's result is not passed on: a failed description does not make the token less
    // usable.
    if (!_account->describedByService) {
        bool described = false;
        co_await LookupRoutine(&described);
    }
    *ok = _account && !_account->idToken.empty();
}

// --- Flows --------------------------------------------------------------------------------

void AuthenticationManager::Fail(const std::string& term) {
    // The flag is released before the event, so a listener can start another sign-in from its
    // handler.
    _busy = false;
    OnAuthenticationError.Invoke(term);
}

void AuthenticationManager::SendAuthenticationSuccess() {
    _busy = false;
    // The linked flags are brought up to date first, so listeners read the new state.
    RefreshAuthUser();
    OnAuthenticationSuccess.Invoke();
}

void AuthenticationManager::AuthenticateGuest(std::string serverName) {
    if (!_hasAuth || _busy) {
        // Invoked directly instead of through Fail, which would clear the busy flag of the flow
        // already running.
        OnAuthenticationError.Invoke(TallowmereConstants::LOGIN_ERROR_LOADING_ERROR);
        return;
    }
    _busy = true;
    StartRoutine(GuestRoutine(std::move(serverName)));
}

Engine::Routine AuthenticationManager::GuestRoutine(std::string serverName) {
    _serverName = std::move(serverName);
    // A guest counts as a link so that FinishRoutine keeps the local profile, which now belongs to
    // the new account.
    _isLinking = true;
    bool ok = false;
    std::string code;
    co_await SignUpRoutine(&ok, &code);
    if (!ok) {
        Fail(Protocol::ErrorTerm(code));
        co_return;
    }
    co_await FinishRoutine();
}

void AuthenticationManager::LoginAccount(LoginType type, bool isLinking, std::string serverName) {
    if (_busy) {
        OnAuthenticationError.Invoke(TallowmereConstants::LOGIN_ERROR_LOADING_ERROR);
        return;
    }
    if (!IsProviderAvailable(type)) {
        Engine::Log::Warning(std::string(LogPrefix) + "no sign-in with " + ToString(type) +
                             " in this build");
        OnAuthenticationError.Invoke(TallowmereConstants::LOGIN_ERROR_LOADING_ERROR);
        return;
    }
    // Both are set before the routine starts: the flag blocks a second request, and the type tells
    // SubmitCode and CancelSignIn which provider to reach.
    _busy = true;
    _activeType = type;
    StartRoutine(LoginRoutine(type, isLinking, std::move(serverName)));
}

Engine::Routine AuthenticationManager::LoginRoutine(LoginType type, bool isLinking,
                                                    std::string serverName) {
    _isLinking = isLinking;
    // The location recorded for the account wins over the argument. With neither, the earlier
    // _serverName stays, and FinishRoutine checks it before use.
    if (_account && IsServer(_account->displayName))
        _serverName = _account->displayName;
    else if (!serverName.empty())
        _serverName = serverName;

    if (isLinking) {
        // Linking needs the account: a player who started offline gets their guest now.
        bool ok = false;
        // FreshIdToken forgets an account whose session is dead, so the test below also covers
        // that case and signs up a new guest. After a mere network failure the account remains, ok
        // is false and the link stops.
        if (_account) co_await FreshIdToken(&ok);
        if (!_account) {
            std::string code;
            co_await SignUpRoutine(&ok, &code);
        }
        if (!ok) {
            Fail(TallowmereConstants::LOGIN_ERROR_LOADING_ERROR);
            co_return;
        }
        // The service would quietly swap the identity: "already linked" is ours to say.
        if (_account->Has(ProviderId(type))) {
            Fail(Protocol::ErrorTerm(Protocol::PROVIDER_ALREADY_LINKED));
            co_return;
        }
    }

    OnAuthenticating.Invoke();
    // Twitter's steps run behind the busy curtain, lifted while the player types the PIN.
    if (type == LoginType::Twitter) ShowBusyCurtain(true);
    ProviderResult result;
    co_await Provider(type)->SignIn(*this, &result);
    // Lowered before the outcome is looked at, so that no return below can leave the curtain up.
    ShowBusyCurtain(false);
    switch (result.outcome) {
        case ProviderOutcome::Cancelled:
            Engine::Log::Error(std::string(LogPrefix) + ToString(type) + " sign-in was cancelled");
            Fail(TallowmereConstants::LOGIN_ERROR_CANCEL);
            co_return;
        case ProviderOutcome::Failed:
            Engine::Log::Error(std::string(LogPrefix) + ToString(type) + " sign-in failed");
            Fail(ProviderFailure(type));
            co_return;
        case ProviderOutcome::Signed:
            break;
    }
    co_await CredentialRoutine(std::move(result.postBody), std::move(result.email));
}

Engine::Routine AuthenticationManager::CredentialRoutine(std::string postBody, std::string email) {
    const std::string stored = PlayerLoader::GetPlayerEmail().value_or("");
    // The addresses are compared only when both are known, and exactly, so a difference in letter
    // case counts as another address.
    if (_isLinking && !stored.empty() && !email.empty() && stored != email) {
        Fail(TallowmereConstants::LOGIN_ERROR_DIFFERENT_EMAIL);
        co_return;
    }
    Protocol::Reply reply;
    if (_isLinking) {
        bool fresh = false;
        // Asked again although LoginRoutine did so: the player may have spent long enough with the
        // provider for the token to run out.
        co_await FreshIdToken(&fresh);
        if (!fresh) {
            Fail(TallowmereConstants::LOGIN_ERROR_LOADING_ERROR);
            co_return;
        }
        co_await Send(Protocol::SignInWithIdp(postBody, _account->idToken), &reply);
        // This must come before Adopt, which would take the other user id as a new account and
        // switch the player to it.
        if (reply.ok && Protocol::Text(reply.body, "localId") != _account->userId) {
            // A link that answers with another account has not linked this one.
            reply.ok = false;
            reply.code = "FEDERATED_USER_ID_ALREADY_LINKED";
        }
    } else {
        co_await Send(Protocol::SignInWithIdp(postBody, ""), &reply);
    }
    if (!reply.ok) {
        Fail(Protocol::ErrorTerm(reply.code));
        co_return;
    }
    Adopt(reply.body, false);
    // Adopt skips a reply with no localId, and the previous account would still be held; testing
    // _account alone would report that as a sign-in.
    if (!_account || Protocol::Text(reply.body, "localId").empty()) {
        Fail(TallowmereConstants::LOGIN_ERROR_LOADING_ERROR);
        co_return;
    }
    // Forces a new lookup in FinishRoutine, so the provider just used appears among the
    // identities.
    _account->describedByService = false;
    // Only a link that went through gives the profile its e-mail.
    if (_isLinking && stored.empty() && !email.empty() && PlayerLoader::Player()) {
        PlayerLoader::ChangePlayerEmail(email);
        PlayerLoader::Save();
    }
    co_await FinishRoutine();
}

Engine::Routine AuthenticationManager::FinishRoutine() {
    if (!_account) {
        Fail(TallowmereConstants::LOGIN_ERROR_LOADING_ERROR);
        co_return;
    }
    // Not a link: the next load fetches the signed-in account's own profile.
    if (!_isLinking) PlayerLoader::DropPlayer();
    if (!_account->describedByService) {
        bool described = false;
        co_await LookupRoutine(&described);
    }
    StorageManager* storage = StorageManager::Instance();
    // An account that already has its location recorded ends here without another request; a new
    // guest has no display name and goes on to have one written.
    if (IsServer(_account->displayName)) {
        if (storage) storage->SetServer(_account->displayName);
        SendAuthenticationSuccess();
        co_return;
    }
    // An unknown or outdated name is replaced by the default, so it is not recorded for the
    // account.
    if (!IsServer(_serverName)) _serverName = DefaultServer();
    if (storage) storage->SetServer(_serverName);
    Protocol::Reply reply;
    co_await Send(Protocol::UpdateDisplayName(_account->idToken, _serverName), &reply);
    if (!reply.ok) {
        // Nobody would hear of it otherwise, and start-up and the window wait for an answer.
        Engine::Log::Warning(std::string(LogPrefix) + "Updating Profile was faulted.");
        Fail(TallowmereConstants::LOGIN_ERROR_LOADING_ERROR);
        co_return;
    }
    // The local copy follows only after the service accepted the name, and only if the account is
    // still held after the wait.
    if (_account) _account->displayName = _serverName;
    SendAuthenticationSuccess();
}

void AuthenticationManager::Logout() {
    ForgetAccount();
    PlayerLoader::DropPlayer();
}

void AuthenticationManager::EmailIsRegistered(std::string email) {
    // This does not touch the busy flag, so the question can be asked while a sign-in is running.
    StartRoutine(EmailRoutine(std::move(email)));
}

Engine::Routine AuthenticationManager::EmailRoutine(std::string email) {
    if (!_hasAuth) {
        OnEmailRegistered.Invoke(false);
        co_return;
    }
    Protocol::Reply reply;
    co_await Send(Protocol::CreateAuthUri(email), &reply);
    if (!reply.ok) {
        Engine::Log::Warning("Provider fetch encountered an error.");
        // Each path answers exactly once. False also stands for a failed request, so listeners
        // cannot take it as proof that the address is unregistered.
        OnEmailRegistered.Invoke(false);
        co_return;
    }
    const auto methods = reply.body.find("signinMethods");
    OnEmailRegistered.Invoke(methods != reply.body.end() && methods->is_array() &&
                             !methods->empty());
}

}  // namespace Gorsefield
