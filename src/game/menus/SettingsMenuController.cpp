#include "game/menus/SettingsMenuController.h"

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
#include "game/menus/SettingsTerms.h"
#include "game/services/ConnectionManager.h"
#include "game/swing/AssistMode.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

// How long the last clear-data answer stays before the window closes.
constexpr float kClearedSeconds = 1.0f;
// How long a failure shows before the window is back at its choices.
constexpr float kFailureSeconds = 1.0f;
// How long a success shows (the profile reloads meanwhile after a sign-in).
constexpr float kSuccessSeconds = 2.0f;

constexpr const char* kClearDataWindow = "clearData";
constexpr const char* kAccountWindow = "account";
constexpr const char* kClosed = "closed";

constexpr const char* kPrivacyPolicySetting = "privacy_policy_url";
constexpr const char* kStorePageSetting = "store_page_url";

bool IsOn(std::string_view key) {
    return Engine::PlayerPrefs::GetFloat(key, 1.0f) == 1.0f;
}

void SetShown(const Engine::WeakRef<Engine::GameObject>& o, bool shown) {
    if (Engine::GameObject* g = o.Get()) g->SetActive(shown);
}

void SetInteractable(const Engine::WeakRef<Engine::Button>& button, bool interactable) {
    if (Engine::Button* b = button.Get()) b->SetInteractable(interactable);
}

bool IsConnected() {
    const ConnectionManager* connection = ConnectionManager::Instance();
    return connection && connection->IsConnected();
}

}  // namespace

void SettingsMenuController::SetParts(const SettingsMenuParts& parts) {
    const bool bound = _bound;
    Bind(false);
    _parts = parts;
    if (bound || _awakeDone) Bind(true);
    UpdateSwitchPictures();
    ShowLanguage();
}

ButtonClicks<SettingsMenuController> SettingsMenuController::Clicks() {
    using C = SettingsMenuController;
    return {{&_parts.clearDataButton, &C::ShowClearData},
            {&_parts.audio.button, &C::ToggleAudio},
            {&_parts.music.button, &C::ToggleMusic},
            {&_parts.voice.button, &C::ToggleVoice},
            {&_parts.ghost.button, &C::ToggleGhost},
            {&_parts.assist.button, &C::ToggleAssist},
            {&_parts.languageButton, &C::NextLanguage},
            {&_parts.ppButton, &C::PrivacyPolicy},
            {&_parts.rateButton, &C::RateUs},
            {&_parts.yesButton, &C::ConfirmClearData},
            {&_parts.noButton, &C::CancelClearData},
            {&_parts.closeLinkWindowButton, &C::HideLinkAccount},
            {&_parts.linkAccountButton, &C::ShowLinkAccount},
            {&_parts.linkFacebook, &C::LinkFacebook},
            {&_parts.linkGoogle, &C::LinkGoogle},
            {&_parts.linkTwitter, &C::LinkTwitter},
            {&_parts.socialButtonsBackButton, &C::HideSocialButtons},
            {&_parts.linkAccountMenuButton, &C::ShowSocialButtonsLink},
            {&_parts.loginAccountMenuButton, &C::ShowSocialButtonsLogin},
            {&_parts.pinOkButton, &C::SubmitPin},
            {&_parts.pinCancelButton, &C::CancelPin}};
}

void SettingsMenuController::Bind(bool attach) {
    if (attach == _bound) return;
    _bound = attach;
    BindClicks(*this, Clicks(), attach);
    BindPinField(attach);
}

void SettingsMenuController::BindPinField(bool attach) {
    Engine::TextField* field = _parts.pinField.Get();
    if (!field) return;
    using C = SettingsMenuController;
    if (attach) {
        field->OnChanged.Attach(this, &C::HandlePinChanged);
        field->OnSubmitted.Attach(this, &C::HandlePinSubmitted);
        field->OnCancelled.Attach(this, &C::CancelPin);
    } else {
        field->OnChanged.Detach(this, &C::HandlePinChanged);
        field->OnSubmitted.Detach(this, &C::HandlePinSubmitted);
        field->OnCancelled.Detach(this, &C::CancelPin);
    }
}

void SettingsMenuController::Awake() {
    SubMenuController::Awake();
    _awakeDone = true;
    Bind(true);
}

void SettingsMenuController::Start() {
    // Each switch never set starts on; the music plays at its stored volume, effects at full.
    StoreMissingSoundPreferences();
    if (SoundManager* sounds = SoundManager::Instance()) {
        sounds->SetMusicVolume(SoundManager::MusicVolume());
        sounds->SetSFXVolume(1.0f);
    }
    UpdateSwitchPictures();
    _language = StoredLanguageChoice();
    ShowLanguage();
}

void SettingsMenuController::OnDestroy() {
    Bind(false);
    AttachAuthentication(false);
    ListenToConnection(false);
    if (_waitingForProfile)
        PlayerLoader::Instance().OnLocalPlayerLoaded.Detach(
            this, &SettingsMenuController::HandleLocalPlayerLoaded);
    SubMenuController::OnDestroy();
}

void SettingsMenuController::Show() {
    SubMenuController::Show();
    if (Engine::ScrollView* roll = _parts.creditsRoll.Get())
        roll->SetNormalizedPosition({0.0f, 1.0f});
    _scrolling = true;
    ListenToConnection(true);
    if (ConnectionManager* connection = _connection.Get()) connection->CheckConnection();
}

void SettingsMenuController::ListenToConnection(bool listen) {
    if (ConnectionManager* old = _connection.Get())
        old->OnIsConnected.Detach(this, &SettingsMenuController::HandleIsConnected);
    _connection.Reset();
    if (!listen) return;
    _connection = ConnectionManager::Instance();
    if (ConnectionManager* connection = _connection.Get())
        connection->OnIsConnected.Attach(this, &SettingsMenuController::HandleIsConnected);
}

void SettingsMenuController::HandleIsConnected(bool) {
    if (_accountStep == AccountStep::Choices) LinkSetup();
}

void SettingsMenuController::Hide() {
    SubMenuController::Hide();
    _confirmClicks = 0;
    _scrolling = false;
    ListenToConnection(false);
}

void SettingsMenuController::OnBackClicked() {
    if (!ButtonLock()) {
        if (_clearDataOpen) {
            // Once cleared the window closes by itself.
            if (_confirmClicks >= 0) CancelClearData();
            return;
        }
        if (_accountStep == AccountStep::Code) {
            CancelPin();
            return;
        }
        if (_accountStep != AccountStep::Closed) {
            if (Engine::Button* close = _parts.closeLinkWindowButton.Get();
                close && close->Interactable())
                HideLinkAccount();
            return;
        }
    }
    SubMenuController::OnBackClicked();
}

void SettingsMenuController::Update() {
    SubMenuController::Update();
    Engine::ScrollView* roll = _parts.creditsRoll.Get();
    if (!_scrolling || !roll) return;
    const Engine::Vector2 at = roll->NormalizedPosition();
    if (at.y > 0.0f)
        roll->SetNormalizedPosition({at.x, std::max(0.0f, at.y - _scrollSpeed)});
    else
        roll->SetNormalizedPosition({at.x, 1.0f});
}

// --- Sound switches ------------------------------------------------------------------

void SettingsMenuController::Toggle(std::string_view key, const char* what) {
    // A key that was never stored is left alone: the screen stores all three as it starts.
    if (!Engine::PlayerPrefs::HasKey(key)) return;
    const float value = IsOn(key) ? 0.0f : 1.0f;
    if (SoundManager* sounds = SoundManager::Instance()) {
        if (key == TallowmereConstants::MUSIC_SETTINGS_VALUE)
            sounds->SetMusicVolume(value);
        else if (key == TallowmereConstants::SFX_SETTINGS_VALUE)
            // Effects stay at full volume: the sound manager reads the switch as it plays one.
            sounds->SetSFXVolume(1.0f);
    }
    Engine::PlayerPrefs::SetFloat(key, value);
    Engine::PlayerPrefs::Save();
    UpdateSwitchPictures();
    OnSettingsChanged.Invoke(what);
}

void SettingsMenuController::ToggleAudio() {
    Toggle(TallowmereConstants::SFX_SETTINGS_VALUE, "audio");
}
void SettingsMenuController::ToggleMusic() {
    Toggle(TallowmereConstants::MUSIC_SETTINGS_VALUE, "music");
}
void SettingsMenuController::ToggleVoice() {
    Toggle(TallowmereConstants::VOICE_OVER_SETTINGS_VALUE, "voice");
}

void SettingsMenuController::ToggleGhost() {
    SetGhostBallShown(!GhostBallShown());
    Engine::PlayerPrefs::Save();
    UpdateSwitchPictures();
    OnSettingsChanged.Invoke("ghost");
}
void SettingsMenuController::ToggleAssist() {
    SetAssistModeOn(!AssistModeOn());
    Engine::PlayerPrefs::Save();
    UpdateSwitchPictures();
    OnSettingsChanged.Invoke("assist");
}

void SettingsMenuController::UpdateSwitchPictures() {
    const auto show = [](const SoundSwitchParts& parts, const char* key) {
        Engine::Image* image = parts.image.Get();
        if (!image) return;
        const bool on = !Engine::PlayerPrefs::HasKey(key) || IsOn(key);
        image->SetSprite(on ? parts.enabled : parts.disabled);
    };
    show(_parts.audio, TallowmereConstants::SFX_SETTINGS_VALUE);
    show(_parts.music, TallowmereConstants::MUSIC_SETTINGS_VALUE);
    show(_parts.voice, TallowmereConstants::VOICE_OVER_SETTINGS_VALUE);
    for (const auto& [parts, on] :
         {std::pair{&_parts.ghost, GhostBallShown()}, std::pair{&_parts.assist, AssistModeOn()}})
        if (Engine::Image* image = parts->image.Get())
            image->SetSprite(on ? parts->enabled : parts->disabled);
}

// --- Language ------------------------------------------------------------------------

void SettingsMenuController::NextLanguage() {
    _language = NextLanguageChoice(_language);
    ApplyLanguageChoice(_language);
    ShowLanguage();
    OnSettingsChanged.Invoke("language");
}

void SettingsMenuController::ShowLanguage() {
    if (Engine::LocalizedTerm* text = _parts.languageText.Get())
        text->SetTerm(LanguageChoiceTerm(_language));
}

// --- Clear data ----------------------------------------------------------------------

std::string SettingsMenuController::ConfirmTerm() const {
    const Engine::LocalizedTerm* text = _parts.confirmText.Get();
    return text ? text->Term() : std::string();
}

void SettingsMenuController::SetConfirmTerm(const std::string& term) {
    if (Engine::LocalizedTerm* text = _parts.confirmText.Get()) text->SetTerm(term);
    OnWindowChanged.Invoke(kClearDataWindow, term);
}

void SettingsMenuController::ShowClearData() {
    _confirmClicks = 0;
    SetConfirmTerm(TallowmereConstants::MENU_SETTINGS_CLEAR_DATA_00);
    SetInteractable(_parts.yesButton, true);
    SetInteractable(_parts.noButton, true);
    _clearDataOpen = true;
    LockPanel(true);
    OpenWindow(_parts.clearDataAnim.Get(), true);
}

void SettingsMenuController::ConfirmClearData() {
    // After the clear (-1) the answer is already on its way out.
    if (!_clearDataOpen || _confirmClicks < 0) return;
    if (_confirmClicks >= _maxClicks) {
        ClearData();
        return;
    }
    _confirmClicks = std::min(_confirmClicks + 1, _maxClicks);
    switch (_confirmClicks) {
        case 1:
            SetConfirmTerm(TallowmereConstants::MENU_SETTINGS_CLEAR_DATA_01);
            break;
        case 2:
            SetConfirmTerm(TallowmereConstants::MENU_SETTINGS_CLEAR_DATA_02);
            break;
        case 3:
            SetConfirmTerm(TallowmereConstants::MENU_SETTINGS_CLEAR_DATA_03);
            break;
        default:
            SetConfirmTerm(TallowmereConstants::MENU_SETTINGS_CLEAR_DATA_00);
            break;
    }
}

void SettingsMenuController::ClearData() {
    SetConfirmTerm(TallowmereConstants::MENU_SETTINGS_CLEAR_DATA_04);
    // The store resets the profile in place and saves it, device copy and backup alike.
    PlayerLoader::ClearData();
    // Clearing forgets the first launch too; keep that on disk with the profile.
    Engine::PlayerPrefs::Save();
    _confirmClicks = -1;
    SetInteractable(_parts.yesButton, false);
    SetInteractable(_parts.noButton, false);
    OnSettingsChanged.Invoke("cleared");
    StartRoutine(CloseClearDataLater());
}

Engine::Routine SettingsMenuController::CloseClearDataLater() {
    co_await Engine::Seconds{kClearedSeconds};
    CancelClearData();
}

void SettingsMenuController::CancelClearData() {
    if (!_clearDataOpen) return;
    _clearDataOpen = false;
    LockPanel(_accountStep != AccountStep::Closed);
    OpenWindow(_parts.clearDataAnim.Get(), false);
    OnWindowChanged.Invoke(kClearDataWindow, kClosed);
}

// --- Links ---------------------------------------------------------------------------

void SettingsMenuController::OpenAddress(const char* setting, const char* what) {
    const std::string url = Engine::Settings::GetOr(setting, "");
    if (url.empty()) {
        Engine::Log::Warning(std::string("SETTINGS - no address set in ") + setting);
        return;
    }
    if (Engine::Application::OpenURL(url)) OnSettingsChanged.Invoke(what);
}

void SettingsMenuController::PrivacyPolicy() {
    OpenAddress(kPrivacyPolicySetting, "privacy");
}
void SettingsMenuController::RateUs() {
    OpenAddress(kStorePageSetting, "rate");
}

// --- Account window ------------------------------------------------------------------

AccountService* SettingsMenuController::Accounts() const {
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
    _toldLinkTerm = term;
    OnWindowChanged.Invoke(kAccountWindow, term);
}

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
    HideSocialButtons();
    SetInteractable(_parts.closeLinkWindowButton, true);
    SetInteractable(_parts.clearDataButton, true);
    LockPanel(true);
    OpenWindow(_parts.linkAccountAnim.Get(), true);
}

void SettingsMenuController::HideLinkAccount() {
    SetInteractable(_parts.closeLinkWindowButton, false);
    _accountStep = AccountStep::Closed;
    LockPanel(_clearDataOpen);
    OpenWindow(_parts.linkAccountAnim.Get(), false);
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
    SetButtonState(_parts.linkFacebook.Get(), true);
    SetButtonState(_parts.linkGoogle.Get(), true);
    SetButtonState(_parts.linkTwitter.Get(), true);
    UpdateAvailability();
    SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_LOGIN_DESCRIPTION);
    _isLinking = false;
    ShowGroups(true, false);
    _accountStep = AccountStep::Providers;
}

void SettingsMenuController::UpdateSocialButtonState() {
    AccountService* accounts = Accounts();
    if (accounts->HasUser()) {
        SetButtonState(_parts.linkTwitter.Get(), !accounts->IsLinked(LoginType::Twitter));
        SetButtonState(_parts.linkFacebook.Get(), !accounts->IsLinked(LoginType::Facebook));
        SetButtonState(_parts.linkGoogle.Get(), !accounts->IsLinked(LoginType::Google));
    }
    UpdateAvailability();
}

// A provider this build cannot ask says so and takes no presses, on either side.
void SettingsMenuController::UpdateAvailability() {
    const AccountService* accounts = Accounts();
    const auto apply = [&](const Engine::WeakRef<Engine::Button>& button,
                           const Engine::WeakRef<Engine::GameObject>& line, LoginType type) {
        const bool available = accounts->IsAvailable(type);
        SetShown(line, !available);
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
    if (_accountStep != AccountStep::Waiting) return;
    _accountStep = AccountStep::Code;
    SetLinkTerm(SettingsTerms::TWITTER_PIN);
    ShowGroups(false, false, true);
    Engine::TextField* field = _parts.pinField.Get();
    if (field) field->SetText("");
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
    _accountStep = AccountStep::Waiting;
    ShowGroups(false, false);
    SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_AUTHENTICATING);
    if (_attachedTo) _attachedTo->SubmitCode(std::move(code));
}

void SettingsMenuController::CancelPin() {
    if (_accountStep != AccountStep::Code) return;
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
    AttachAuthentication(true);
    SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_AUTHENTICATING);
    ShowGroups(false, false);
    SetWindowButtons(false);
    _accountStep = AccountStep::Waiting;
    AccountService* accounts = _attachedTo;
    if (_isLinking)
        accounts->Link(type);
    else
        accounts->SignIn(type);
}

void SettingsMenuController::HandleSuccessfulAuthentication() {
    AttachAuthentication(false);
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
    _waitingForProfile = true;
    PlayerLoader::Instance().OnLocalPlayerLoaded.Attach(
        this, &SettingsMenuController::HandleLocalPlayerLoaded);
    PlayerLoader::Load();
}

void SettingsMenuController::HandleLocalPlayerLoaded() {
    if (!_waitingForProfile) return;
    _waitingForProfile = false;
    PlayerLoader::Instance().OnLocalPlayerLoaded.Detach(
        this, &SettingsMenuController::HandleLocalPlayerLoaded);
    if (PlayerData* player = PlayerLoader::Player()) {
        if (CloudProfileStore* cloud = _cloudStore ? _cloudStore() : nullptr)
            cloud->UpdatePlayer(*player);
    }
    StartRoutine(BackToChoicesLater(kSuccessSeconds, true));
}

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
    if (reequip) PlayerLoader::EquipClub(PlayerLoader::GetEquippedClub());
    // The window may have been closed meanwhile (a link's success leaves it closable).
    if (_accountStep == AccountStep::Message) {
        SetLinkTerm(TallowmereConstants::MENU_SETTINGS_LINK_MAIN_DESCRIPTION);
        ShowGroups(false, true);
        _accountStep = AccountStep::Choices;
    }
    SetWindowButtons(true);
}

// --- Windows -------------------------------------------------------------------------

void SettingsMenuController::OpenWindow(Engine::Animator* animator, bool open) {
    if (!animator || !animator->GetGameObject().ActiveInHierarchy()) return;
    animator->SetBool(TallowmereConstants::PLAY_TRIGGER, open);
    animator->SetBool(TallowmereConstants::STOP_TRIGGER, !open);
}

void SettingsMenuController::LockPanel(bool locked) {
    if (Engine::CanvasGroup* group = _parts.panelGroup.Get()) group->interactable = !locked;
}

}  // namespace Gorsefield
