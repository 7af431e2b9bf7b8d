/*
 * Runs the settings screen: its switches, language button, credits roll, links and clear-data
 * window, plus the connection listener that the account window relies on. SetParts supplies the
 * widgets, and Bind ties their clicks to the handlers once the screen is awake. A switch or
 * language press changes the stored preference, redraws from it and then reports through
 * OnSettingsChanged. The clear-data and account windows share one panel lock, so each checks the
 * other's state before releasing it. Show and Hide start and stop the roll and the connection
 * listener, while OnDestroy releases whatever is still attached.
 */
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
#include "game/menus/SettingsScreenDetail.h"
#include "game/menus/SettingsTerms.h"
#include "game/services/ConnectionManager.h"
#include "game/swing/AssistMode.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

using namespace SettingsScreenDetail;

// Replaces the widgets, at any time. The old ones are unbound first, because Clicks() points into
// _parts and could no longer reach them after the assignment. Before Awake nothing is bound here;
// Awake does it then.
void SettingsMenuController::SetParts(const SettingsMenuParts& parts) {
    const bool bound = _bound;
    Bind(false);
    _parts = parts;
    if (bound || _awakeDone) Bind(true);
    UpdateSwitchPictures();
    ShowLanguage();
}

// One table serves both attaching and detaching, so the two cannot drift apart. It holds addresses
// of the fields in _parts and therefore speaks of whichever widgets are there at the time of the
// call. A new button needs only a row here.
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
    // Asking twice for the same state does nothing, which keeps a handler from being attached
    // twice and running twice for one press.
    if (attach == _bound) return;
    _bound = attach;
    BindClicks(*this, Clicks(), attach);
    BindPinField(attach);
}

// The code field reports typing, submitting and cancelling rather than clicks, so it cannot go
// through the click table. Each handler attached here needs its matching detach below.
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
    // From now on SetParts binds new widgets itself.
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
    // SetParts may already have drawn the button with the initial _language; the stored choice is
    // read only here, so the text is set again.
    _language = StoredLanguageChoice();
    ShowLanguage();
}

// The account service, the connection manager and the profile loader hold handlers that point at
// this object, so each is told to let go before it is destroyed.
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
    // A vertical position of 1 is the top of the credits; Update moves it down towards 0.
    if (Engine::ScrollView* roll = _parts.creditsRoll.Get())
        roll->SetNormalizedPosition({0.0f, 1.0f});
    _scrolling = true;
    // Listening starts before the check is asked for, so a result that comes back at once is
    // heard.
    ListenToConnection(true);
    if (ConnectionManager* connection = _connection.Get()) connection->CheckConnection();
}

// Drops any earlier listener first, so showing the screen twice in a row does not attach twice.
// The manager is remembered in _connection so that the detach reaches the one that was attached
// to.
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
    // The new state is not taken from the argument, since LinkSetup asks IsConnected() itself. At
    // other steps the window shows a text of its own that must not be replaced, and a closed
    // window must not announce a message.
    if (_accountStep == AccountStep::Choices) LinkSetup();
}

void SettingsMenuController::Hide() {
    SubMenuController::Hide();
    _confirmClicks = 0;
    _scrolling = false;
    ListenToConnection(false);
}

// Closes the innermost thing first: the clear-data window, then the code step, then the account
// window, and only then the screen. Each of the first three uses up the press even when it cannot
// act on it. With the button lock on, the press goes straight to the base class.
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
            // While a request is running the close button is off, so the back key cannot abandon
            // the window either.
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
    // Rolls the credits in a loop. The step is clamped so that the position lands exactly on 0;
    // the next update then takes the other branch and starts again from the top.
    if (at.y > 0.0f)
        roll->SetNormalizedPosition({at.x, std::max(0.0f, at.y - _scrollSpeed)});
    else
        roll->SetNormalizedPosition({at.x, 1.0f});
}

// --- Sound switches ------------------------------------------------------------------

void SettingsMenuController::Toggle(std::string_view key, const char* what) {
    // A key that was never stored is left alone: the screen stores all three as it starts.
    if (!Engine::PlayerPrefs::HasKey(key)) return;
    // Flips the stored switch: on becomes 0 and off becomes 1. For music the same number is also
    // the volume, so switching it on plays at full. The voice key matches neither branch below and
    // is only stored.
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
    // Comes after the value is stored, because the pictures are drawn from the preferences and not
    // from `value`.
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

// Redraws all five switches from the stored state, so callers must store a change first. Widgets
// that are missing are passed over.
void SettingsMenuController::UpdateSwitchPictures() {
    const auto show = [](const SoundSwitchParts& parts, const char* key) {
        Engine::Image* image = parts.image.Get();
        if (!image) return;
        // SetParts can draw before Start has stored the defaults, so a key that is not there yet
        // is shown as on, which is what Start will make it.
        const bool on = !Engine::PlayerPrefs::HasKey(key) || IsOn(key);
        image->SetSprite(on ? parts.enabled : parts.disabled);
    };
    show(_parts.audio, TallowmereConstants::SFX_SETTINGS_VALUE);
    show(_parts.music, TallowmereConstants::MUSIC_SETTINGS_VALUE);
    show(_parts.voice, TallowmereConstants::VOICE_OVER_SETTINGS_VALUE);
    // Ghost and assist have no key to look up here; their state comes from their own functions, so
    // it is paired with the widgets and drawn in a loop.
    for (const auto& [parts, on] :
         {std::pair{&_parts.ghost, GhostBallShown()}, std::pair{&_parts.assist, AssistModeOn()}})
        if (Engine::Image* image = parts->image.Get())
            image->SetSprite(on ? parts->enabled : parts->disabled);
}

// --- Language ------------------------------------------------------------------------

void SettingsMenuController::NextLanguage() {
    // Steps on from the member, not from the preferences, so _language has to match what is
    // stored; Start reads it and this method keeps the two together.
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

// Unlike SetLinkTerm this tells every call, repeated terms included, and does so even without a
// text widget.
void SettingsMenuController::SetConfirmTerm(const std::string& term) {
    if (Engine::LocalizedTerm* text = _parts.confirmText.Get()) text->SetTerm(term);
    OnWindowChanged.Invoke(kClearDataWindow, term);
}

void SettingsMenuController::ShowClearData() {
    // Starts the count again and turns on the buttons that an earlier clear switched off, so each
    // opening asks for the full number of presses.
    _confirmClicks = 0;
    SetConfirmTerm(TallowmereConstants::MENU_SETTINGS_CLEAR_DATA_00);
    SetInteractable(_parts.yesButton, true);
    SetInteractable(_parts.noButton, true);
    _clearDataOpen = true;
    LockPanel(true);
    OpenWindow(_parts.clearDataAnim.Get(), true);
}

// Clears only on the press after the count has reached _maxClicks. With a _maxClicks of 3, the
// first three presses show texts 01, 02 and 03 and the fourth clears.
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
    // -1 marks the data as cleared: further presses of yes and the back key are then ignored, and
    // the window is left to CloseClearDataLater. ShowClearData sets the count back to 0.
    _confirmClicks = -1;
    SetInteractable(_parts.yesButton, false);
    SetInteractable(_parts.noButton, false);
    OnSettingsChanged.Invoke("cleared");
    StartRoutine(CloseClearDataLater());
}

Engine::Routine SettingsMenuController::CloseClearDataLater() {
    co_await Engine::Seconds{kClearedSeconds};
    // If the window is already closed by now, CancelClearData returns without telling its
    // listeners again.
    CancelClearData();
}

// Serves the no button, the back key and the delayed close after a clear alike. It leaves
// _confirmClicks as it is, as the next opening resets it.
void SettingsMenuController::CancelClearData() {
    if (!_clearDataOpen) return;
    _clearDataOpen = false;
    // The account window may be open too, and then the panel has to stay locked until that one
    // closes.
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

// --- Windows -------------------------------------------------------------------------

void SettingsMenuController::OpenWindow(Engine::Animator* animator, bool open) {
    // A missing or inactive animator is skipped, so the window's own state changes even when there
    // is nothing to animate.
    if (!animator || !animator->GetGameObject().ActiveInHierarchy()) return;
    // Both booleans are written each time because showing needs "Play" without "Stop"; one left
    // over from the last closing would hold the window back.
    animator->SetBool(TallowmereConstants::PLAY_TRIGGER, open);
    animator->SetBool(TallowmereConstants::STOP_TRIGGER, !open);
}

void SettingsMenuController::LockPanel(bool locked) {
    // Blocks the controls in the panel behind an open window. Callers work out whether the other
    // window still needs the lock, as there is no count of holders.
    if (Engine::CanvasGroup* group = _parts.panelGroup.Get()) group->interactable = !locked;
}

}  // namespace Gorsefield
