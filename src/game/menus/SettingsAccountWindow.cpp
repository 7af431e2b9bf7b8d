/*
 * Drives the account window as a sequence of steps held in _accountStep: choices, providers,
 * waiting, possibly a code, then a message and back to the choices. Button handlers start a
 * request, and the account service answers through events that are attached when the request
 * starts and detached when it succeeds or fails. Handlers such as Authenticate and
 * HandleCodeNeeded check the step first, so a press or an answer at the wrong moment does nothing.
 * _isLinking remembers which side the player came from and decides both the call made to the
 * service and what follows a success.
 */
#include <algorithm>
#include <string_view>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/platform/Settings.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SoundPreferences.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/PlayerLoader.h"
#include "game/ghost/GhostPreferences.h"
#include "game/menus/ResultsMenuController.h"
#include "game/menus/SettingsMenuController.h"
#include "game/menus/SettingsScreenDetail.h"
#include "game/menus/SettingsTerms.h"
#include "game/services/ConnectionManager.h"
#include "game/swing/AssistMode.h"

// The settings screen's account window: linking or signing in, the provider buttons, the
// code step and the answers.
namespace Gorsefield {

using Tallowmere::TallowmereConstants;
using namespace SettingsScreenDetail;

// --- Account window ------------------------------------------------------------------

AccountService* SettingsMenuController::Accounts() const {
    // Falls back to the offline service when no supplier is set or it yields null, so callers use
    // the result unchecked. The cast is needed because _offline is const inside a const method.
    AccountService* service = _accounts ? _accounts() : nullptr;
    return service ? service : const_cast<OfflineAccounts*>(&_offline);
}

std::string SettingsMenuController::LinkTerm() const {
    const Engine::LocalizedTerm* text = _parts.linkDescription.Get();
    return text ? text->Term() : std::string();
}

void SettingsMenuController::SetLinkTerm(const std::string& term) {
    if (Engine::LocalizedTerm* text = _parts.linkDescription.Get()) text->SetTerm(term);
    // Setting up the window asks for its message more than once; tell each change once.
    if (term == _toldLinkTerm) return;
    // Stored before the event goes out, so a listener that leads back here with the same term does
    // not set off a second event.
    _toldLinkTerm = term;
    OnWindowChanged.Invoke(kAccountWindow, term);
}

// Brings the message, the two menu buttons and the error lines into step with the connection. It
// overwrites the window's message, which is why HandleIsConnected calls it only at the choices
// step.
void SettingsMenuController::LinkSetup() {
    const bool connected = IsConnected();
    SetLinkTerm(connected ? TallowmereConstants::MENU_SETTINGS_LINK_MAIN_DESCRIPTION
                          : TallowmereConstants::MENU_SETTINGS_LINK_NO_CONNECTION);
    SetButtonState(_parts.linkAccountMenuButton.Get(), connected);
    SetButtonState(_parts.loginAccountMenuButton.Get(), connected);
    for (const auto& error : _parts.networkConnectionError)
        SetShown(error, !connected);
}

void SettingsMenuController::ShowLinkAccount() {
    LinkSetup();
    // Puts the window at the choices, whatever step it was last left at.
    HideSocialButtons();
    // Closing the window switches its close button off and a request switches both off, so opening
    // has to turn them on again.
    SetInteractable(_parts.closeLinkWindowButton, true);
    SetInteractable(_parts.clearDataButton, true);
    LockPanel(true);
    OpenWindow(_parts.linkAccountAnim.Get(), true);
}

void SettingsMenuController::HideLinkAccount() {
    SetInteractable(_parts.closeLinkWindowButton, false);
    _accountStep = AccountStep::Closed;
    // The clear-data window locks the same panel, so the lock has to stay while that one is open.
    LockPanel(_clearDataOpen);
    OpenWindow(_parts.linkAccountAnim.Get(), false);
    // Replacing the last told term lets the next opening announce its message even when it is the
    // same as before.
    _toldLinkTerm = kClosed;
    OnWindowChanged.Invoke(kAccountWindow, kClosed);
}

void SettingsMenuController::ShowGroups(bool providers, bool choices, bool pin) {
    SetShown(_parts.socialButtonsParent, providers);
    SetShown(_parts.linkButtonsParent, choices);
    SetShown(_parts.pinGroup, pin);
}

void SettingsMenuController::HideSocialButtons() {
    LinkSetup();
    _isLinking = true;
    ShowGroups(false, true);
    _accountStep = AccountStep::Choices;
}

void SettingsMenuController::ShowSocialButtonsLink() {
    UpdateSocialButtonState();
    SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_DESCRIPTION);
    _isLinking = true;
    ShowGroups(true, false);
    _accountStep = AccountStep::Providers;
}

void SettingsMenuController::ShowSocialButtonsLogin() {
    // The link side may have switched off providers that are already linked. Signing in with those
    // is allowed, so all three come back on before availability is applied.
    SetButtonState(_parts.linkFacebook.Get(), true);
    SetButtonState(_parts.linkGoogle.Get(), true);
    SetButtonState(_parts.linkTwitter.Get(), true);
    UpdateAvailability();
    SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_LOGIN_DESCRIPTION);
    _isLinking = false;
    ShowGroups(true, false);
    _accountStep = AccountStep::Providers;
}

// For a signed-in user a provider that is already linked is switched off: with only Google linked,
// Facebook and Twitter stay on if they are available. Without a user the buttons keep the state
// they had.
void SettingsMenuController::UpdateSocialButtonState() {
    AccountService* accounts = Accounts();
    if (accounts->HasUser()) {
        SetButtonState(_parts.linkTwitter.Get(), !accounts->IsLinked(LoginType::Twitter));
        SetButtonState(_parts.linkFacebook.Get(), !accounts->IsLinked(LoginType::Facebook));
        SetButtonState(_parts.linkGoogle.Get(), !accounts->IsLinked(LoginType::Google));
    }
    // Comes last because it only ever switches buttons off; run earlier, the lines above could
    // turn an unavailable provider back on.
    UpdateAvailability();
}

// A provider this build cannot ask says so and takes no presses, on either side.
void SettingsMenuController::UpdateAvailability() {
    const AccountService* accounts = Accounts();
    const auto apply = [&](const Engine::WeakRef<Engine::Button>& button,
                           const Engine::WeakRef<Engine::GameObject>& line, LoginType type) {
        const bool available = accounts->IsAvailable(type);
        SetShown(line, !available);
        // An available provider is left as it was, so one switched off for being linked stays off.
        if (!available) SetButtonState(button.Get(), false);
    };
    apply(_parts.linkFacebook, _parts.facebookUnavailable, LoginType::Facebook);
    apply(_parts.linkGoogle, _parts.googleUnavailable, LoginType::Google);
    apply(_parts.linkTwitter, _parts.twitterUnavailable, LoginType::Twitter);
}

void SettingsMenuController::SetButtonState(Engine::Button* button, bool enabled) {
    // The results screen fades its spent buttons the same way.
    ResultsMenuController::DisableButton(button, !enabled);
}

void SettingsMenuController::SetWindowButtons(bool interactable) {
    SetInteractable(_parts.clearDataButton, interactable);
    SetInteractable(_parts.closeLinkWindowButton, interactable);
}

void SettingsMenuController::LinkFacebook() {
    Authenticate(LoginType::Facebook, "SETTINGS - LinkFacebook");
}
void SettingsMenuController::LinkGoogle() {
    Authenticate(LoginType::Google, "SETTINGS - LinkGoogle");
}
void SettingsMenuController::LinkTwitter() {
    Authenticate(LoginType::Twitter, "SETTINGS - LinkTwitter");
}

// _attachedTo remembers the service the handlers were given to, so they are detached from that
// same one even if Accounts() would by now return another.
void SettingsMenuController::AttachAuthentication(bool attach) {
    if (!attach) {
        if (_attachedTo) {
            _attachedTo->OnAuthenticationSuccess().Detach(
                this, &SettingsMenuController::HandleSuccessfulAuthentication);
            _attachedTo->OnAuthenticationError().Detach(
                this, &SettingsMenuController::HandleFailedAuthentication);
            _attachedTo->OnCodeNeeded().Detach(this, &SettingsMenuController::HandleCodeNeeded);
        }
        _attachedTo = nullptr;
        return;
    }
    // Detaching first keeps a repeated attach from leaving the handlers on twice or on an earlier
    // service.
    AttachAuthentication(false);
    _attachedTo = Accounts();
    _attachedTo->OnAuthenticationSuccess().Attach(
        this, &SettingsMenuController::HandleSuccessfulAuthentication);
    _attachedTo->OnAuthenticationError().Attach(
        this, &SettingsMenuController::HandleFailedAuthentication);
    _attachedTo->OnCodeNeeded().Attach(this, &SettingsMenuController::HandleCodeNeeded);
}

// --- The code step -------------------------------------------------------------------

void SettingsMenuController::HandleCodeNeeded(LoginType) {
    // A call for a code counts only while an answer is awaited; in any other step it would pull
    // the window out of what it is showing.
    if (_accountStep != AccountStep::Waiting) return;
    _accountStep = AccountStep::Code;
    SetLinkTerm(SettingsTerms::TWITTER_PIN);
    ShowGroups(false, false, true);
    Engine::TextField* field = _parts.pinField.Get();
    if (field) field->SetText("");
    // Called directly, so the OK button starts off for an empty code without relying on the field
    // to report the change.
    HandlePinChanged("");
    // The player types at once, without reaching for the field first.
    if (field) Engine::EventSystem::Of(Engine::Runtime::Current()).SetFocused(field);
}

void SettingsMenuController::HandlePinChanged(const std::string& text) {
    SetButtonState(_parts.pinOkButton.Get(), !text.empty());
}

void SettingsMenuController::SubmitPin() {
    const Engine::TextField* field = _parts.pinField.Get();
    if (_accountStep != AccountStep::Code || !field || field->Text().empty()) return;
    std::string code = field->Text();
    // Back to waiting before the code is sent: if the service asks for another code during the
    // call, HandleCodeNeeded accepts it only in this step.
    _accountStep = AccountStep::Waiting;
    ShowGroups(false, false);
    SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_AUTHENTICATING);
    if (_attachedTo) _attachedTo->SubmitCode(std::move(code));
}

void SettingsMenuController::CancelPin() {
    if (_accountStep != AccountStep::Code) return;
    // Leaving the code step first makes a repeated cancel stop at the check above.
    _accountStep = AccountStep::Waiting;
    ShowGroups(false, false);
    SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_AUTHENTICATING);
    // The request ends as failed, and the window shows it as any other failure.
    if (_attachedTo) _attachedTo->CancelCode();
}

void SettingsMenuController::Authenticate(LoginType type, const char* logLine) {
    // One request at a time; a second press while waiting is not a second request.
    if (_accountStep != AccountStep::Providers) return;
    Engine::Log::Info(logLine);
    // Attached before the request starts, so an answer given inside Link or SignIn itself is still
    // heard.
    AttachAuthentication(true);
    SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_AUTHENTICATING);
    ShowGroups(false, false);
    SetWindowButtons(false);
    // Also set before the call: set afterwards, it would overwrite the step that an immediate
    // answer had already chosen.
    _accountStep = AccountStep::Waiting;
    AccountService* accounts = _attachedTo;
    if (_isLinking)
        accounts->Link(type);
    else
        accounts->SignIn(type);
}

void SettingsMenuController::HandleSuccessfulAuthentication() {
    AttachAuthentication(false);
    // In this step a change of connection does not replace the message, and BackToChoicesLater
    // knows it may return to the choices.
    _accountStep = AccountStep::Message;
    SetShown(_parts.pinGroup, false);
    if (_isLinking) {
        SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_SUCCESS);
        UpdateSocialButtonState();
        OnSettingsChanged.Invoke("link");
        StartRoutine(BackToChoicesLater(kSuccessSeconds, false));
        return;
    }
    SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_LOGIN_SUCCESSFUL);
    ShowGroups(false, false);
    SetWindowButtons(false);
    OnSettingsChanged.Invoke("login");
    if (PlayerLoader::Player()) {
        // The account kept the profile in memory: nothing to fetch, only the way back.
        StartRoutine(BackToChoicesLater(kSuccessSeconds, false));
        return;
    }
    // Flag and listener are in place before the load starts, so a profile that is ready at once is
    // not missed. OnDestroy reads the flag to know whether a listener is left to detach.
    _waitingForProfile = true;
    PlayerLoader::Instance().OnLocalPlayerLoaded.Attach(
        this, &SettingsMenuController::HandleLocalPlayerLoaded);
    PlayerLoader::Load();
}

void SettingsMenuController::HandleLocalPlayerLoaded() {
    // One sign-in waits for one load: flag and listener are dropped together, so later loads of
    // the profile do not touch this window.
    if (!_waitingForProfile) return;
    _waitingForProfile = false;
    PlayerLoader::Instance().OnLocalPlayerLoaded.Detach(
        this, &SettingsMenuController::HandleLocalPlayerLoaded);
    // Without a profile or a cloud store the update is skipped, yet the routine below still runs,
    // since it is what gives the window its buttons back.
    if (PlayerData* player = PlayerLoader::Player()) {
        if (CloudProfileStore* cloud = _cloudStore ? _cloudStore() : nullptr)
            cloud->UpdatePlayer(*player);
    }
    StartRoutine(BackToChoicesLater(kSuccessSeconds, true));
}

// A failure returns to the choices the way a success does, after its own delay. The clear-data and
// close buttons, off since Authenticate, stay off until that routine ends.
void SettingsMenuController::HandleFailedAuthentication(std::string error) {
    AttachAuthentication(false);
    Engine::Log::Info("SETTINGS - authentication failed: " + error);
    // A sign-in that gave up waiting for the code ends while the field is still shown.
    SetShown(_parts.pinGroup, false);
    _accountStep = AccountStep::Message;
    SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_FAILURE);
    OnSettingsChanged.Invoke("failure");
    StartRoutine(BackToChoicesLater(kFailureSeconds, false));
}

Engine::Routine SettingsMenuController::BackToChoicesLater(float seconds, bool reequip) {
    co_await Engine::Seconds{seconds};
    // Done whatever step the window is in, as it concerns the newly loaded profile and not the
    // window.
    if (reequip) PlayerLoader::EquipClub(PlayerLoader::GetEquippedClub());
    // The window may have been closed meanwhile (a link's success leaves it closable).
    if (_accountStep == AccountStep::Message) {
        SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_MAIN_DESCRIPTION);
        ShowGroups(false, true);
        _accountStep = AccountStep::Choices;
    }
    // Outside the check, so the buttons that Authenticate switched off come back in every case.
    SetWindowButtons(true);
}

}  // namespace Gorsefield
