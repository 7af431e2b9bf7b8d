#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Routine.h"
#include "game/core/SubMenuController.h"
#include "game/data/ProfileServices.h"
#include "game/menus/AccountService.h"
#include "game/menus/ButtonClicks.h"
#include "game/menus/OfflineAccounts.h"
#include "game/menus/SettingsLanguage.h"
#include "game/menus/SettingsMenuParts.h"

namespace Gorsefield {

class ConnectionManager;

// The settings screen: the effects, music and announcer switches (saved and applied at
// once), the language, clearing the progress behind four questions, the account window
// (link a provider to this account, or sign in with one to get a profile back), the privacy
// policy and store pages, and the credits rolling by themselves.
class SettingsMenuController : public SubMenuController {
public:
    // Where the account window stands.
    // Where the account window stands; Code while the provider waits for the code its page
    // shows the player (Twitter's PIN).
    enum class AccountStep { Closed, Choices, Providers, Waiting, Code, Message };

    SettingsMenuController() { MenuType = MenuTypes::Settings; }

    // Scene content: the widgets, bound to the handlers here.
    void SetParts(const SettingsMenuParts& parts);
    // Where the account service and the cloud copy are found; either may give null (a build
    // without them): the window then offers nothing that can be done.
    void SetAccounts(std::function<AccountService*()> lookup) { _accounts = std::move(lookup); }
    void SetCloudStore(std::function<CloudProfileStore*()> lookup) {
        _cloudStore = std::move(lookup);
    }
    void SetScrollSpeed(float perFrame) { _scrollSpeed = perFrame; }
    void SetMaxClicks(int clicks) { _maxClicks = clicks; }

    void Show() override;
    void Hide() override;
    // The back key closes an open window before it leaves the screen.
    void OnBackClicked() override;

    // Button handlers.
    void ToggleAudio();
    void ToggleMusic();
    void ToggleVoice();
    void ToggleGhost();
    void ToggleAssist();
    void NextLanguage();
    void ShowClearData();
    void ConfirmClearData();
    void CancelClearData();
    void PrivacyPolicy();
    void RateUs();
    void ShowLinkAccount();
    void HideLinkAccount();
    void HideSocialButtons();
    void ShowSocialButtonsLink();
    void ShowSocialButtonsLogin();
    void LinkFacebook();
    void LinkGoogle();
    void LinkTwitter();
    // The code step's OK (an empty code is not sent) and Cancel, which ends the request.
    void SubmitPin();
    void CancelPin();

    // The account service's answers.
    void HandleSuccessfulAuthentication();
    void HandleFailedAuthentication(std::string error);
    void HandleCodeNeeded(LoginType type);
    void HandleLocalPlayerLoaded();
    // A probe answered: the choices follow the connection while they are shown.
    void HandleIsConnected(bool connected);

    // State, for tests and the harness.
    int ConfirmClicks() const { return _confirmClicks; }
    bool ClearDataOpen() const { return _clearDataOpen; }
    AccountStep Account() const { return _accountStep; }
    bool IsLinking() const { return _isLinking; }
    bool Scrolling() const { return _scrolling; }
    LanguageChoice Language() const { return _language; }
    // The clear-data question or the account window's message, as terms.
    std::string ConfirmTerm() const;
    std::string LinkTerm() const;

    // Tints a button and everything drawn beneath it opaque when enabled, faded when not.
    static void SetButtonState(Engine::Button* button, bool enabled);

    // Raised after every change the screen made, with what changed ("audio", "music",
    // "voice", "language", "cleared", "link", "login", "failure", "privacy", "rate").
    Engine::Event<const std::string&> OnSettingsChanged;
    // Raised as a window opens, shows a new question or message, or closes: the window
    // ("clearData" or "account") and the term it shows, or "closed".
    Engine::Event<const std::string&, const std::string&> OnWindowChanged;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void Bind(bool attach);
    ButtonClicks<SettingsMenuController> Clicks();
    AccountService* Accounts() const;
    void Toggle(std::string_view key, const char* what);
    void UpdateSwitchPictures();
    void ShowLanguage();
    void ClearData();
    void SetConfirmTerm(const std::string& term);
    void SetLinkTerm(const std::string& term);
    void LinkSetup();
    void UpdateSocialButtonState();
    void UpdateAvailability();
    void Authenticate(LoginType type, const char* logLine);
    void AttachAuthentication(bool attach);
    void ListenToConnection(bool listen);
    void SetWindowButtons(bool interactable);
    void ShowGroups(bool providers, bool choices, bool pin = false);
    void BindPinField(bool attach);
    void HandlePinChanged(const std::string& text);
    void HandlePinSubmitted(const std::string&) { SubmitPin(); }
    void OpenWindow(Engine::Animator* animator, bool open);
    void LockPanel(bool locked);
    void OpenAddress(const char* setting, const char* what);
    Engine::Routine CloseClearDataLater();
    Engine::Routine BackToChoicesLater(float seconds, bool reequip);

    SettingsMenuParts _parts;
    std::function<AccountService*()> _accounts;
    std::function<CloudProfileStore*()> _cloudStore;
    OfflineAccounts _offline;
    AccountService* _attachedTo = nullptr;
    Engine::WeakRef<ConnectionManager> _connection;
    bool _waitingForProfile = false;

    float _scrollSpeed = 0.001f;
    bool _scrolling = false;
    int _confirmClicks = 0;
    int _maxClicks = 3;
    bool _isLinking = true;
    bool _clearDataOpen = false;
    AccountStep _accountStep = AccountStep::Closed;
    std::string _toldLinkTerm;
    LanguageChoice _language = LanguageChoice::System;
    bool _bound = false;
    bool _awakeDone = false;
};

}  // namespace Gorsefield
