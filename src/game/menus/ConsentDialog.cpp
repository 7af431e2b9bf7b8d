/*
 * Asks the player for consent to analytics and hands the answer to AnalyticsManager. A change to
 * the menu state starts a short wait, after which OpenIfDue checks whether the question applies,
 * raises the dialog, covers the input under it and starts the animation. Either button ends in
 * Answer, which lifts the cover and plays the closing animation. _asked stops a second opening,
 * and _open lets one answer through.
 */
#include "game/menus/ConsentDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/core/GameManager.h"
#include "game/menus/MenuTerms.h"
#include "game/menus/QuestionPanel.h"
#include "game/services/AnalyticsManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

namespace {

// After the menu and the first launch's how-to have opened, so the question is on top.
constexpr float kOpenDelay = 0.3f;

}  // namespace

void ConsentDialog::SetParts(Engine::Animator* animator, Engine::Button* yes, Engine::Button* no) {
    // The old buttons are detached while the fields still point to them; after the assignments
    // they could no longer be reached from here.
    Bind(false);
    _animator = animator;
    _yesButton = yes;
    _noButton = no;
    Bind(true);
}

void ConsentDialog::Bind(bool attach) {
    Engine::Button* yes = _yesButton.Get();
    Engine::Button* no = _noButton.Get();
    if (attach) {
        if (yes) yes->OnClick.Attach(this, &ConsentDialog::OnYesClicked);
        if (no) no->OnClick.Attach(this, &ConsentDialog::OnNoClicked);
    } else {
        if (yes) yes->OnClick.Detach(this, &ConsentDialog::OnYesClicked);
        if (no) no->OnClick.Detach(this, &ConsentDialog::OnNoClicked);
    }
}

void ConsentDialog::Start() {
    if (GameManager* game = GameManager::Instance()) {
        game->OnStateChanged.Attach(this, &ConsentDialog::HandleStateChanged);
        _attached = true;
    }
}

void ConsentDialog::OnDestroy() {
    Bind(false);
    // If the dialog is destroyed while the question is open, Answer will not run any more, so the
    // input cover is released here.
    _cover.Uncover();
    if (_attached)
        if (GameManager* game = GameManager::Instance())
            game->OnStateChanged.Detach(this, &ConsentDialog::HandleStateChanged);
}

void ConsentDialog::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    // Reaching the menu twice within the delay starts two waits; if the first opens the question,
    // the second finds _asked set in OpenIfDue and does nothing.
    if (current == GameStates::Menu && !_asked) StartRoutine(OpenSoon());
}

Engine::Routine ConsentDialog::OpenSoon() {
    co_await Engine::Seconds{kOpenDelay};
    OpenIfDue();
}

bool ConsentDialog::OpenIfDue() {
    if (_open || _asked) return false;
    const AnalyticsManager* analytics = AnalyticsManager::Instance();
    // Without a service nothing would be sent, so there is nothing to ask.
    if (!analytics || !analytics->HasServices() ||
        AnalyticsManager::StoredConsent() != AnalyticsConsent::Unasked)
        return false;
    // Set on opening and not in Answer, so a question left unanswered is not raised again by this
    // object.
    _asked = true;
    _open = true;
    GetTransform().SetAsLastSibling();
    _cover.Cover(GetTransform());
    if (Engine::Animator* a = _animator.Get(); a && a->GetGameObject().ActiveInHierarchy()) {
        a->SetBool(TallowmereConstants::PLAY_TRIGGER, true);
        a->SetBool(TallowmereConstants::STOP_TRIGGER, false);
    }
    return true;
}

void ConsentDialog::Answer(bool agreed) {
    // A second tap, or a tap on the other button while the dialog closes, finds _open false and
    // cannot change the answer.
    if (!_open) return;
    _open = false;
    if (AnalyticsManager* analytics = AnalyticsManager::Instance()) analytics->SetConsent(agreed);
    _cover.Uncover();
    if (Engine::Animator* a = _animator.Get(); a && a->GetGameObject().ActiveInHierarchy()) {
        a->SetBool(TallowmereConstants::PLAY_TRIGGER, false);
        a->SetBool(TallowmereConstants::STOP_TRIGGER, true);
    }
}

ConsentDialog& BuildConsentDialog(MenuArt& art, Engine::GameObject& layer) {
    QuestionTerms terms{MenuTerms::PRIVACY_TITLE, MenuTerms::PRIVACY_TEXT, MenuTerms::PRIVACY_YES,
                        MenuTerms::PRIVACY_NO};
    terms.yesColour = "green_ok";
    terms.noColour = "button_alt";
    terms.textHeight = 150.0f;
    terms.textY = 72.0f;
    const QuestionParts q = BuildQuestion(art, layer, "ConsentDialog", "Consent", terms);
    auto& dialog = q.root->AddComponent<ConsentDialog>();
    dialog.SetParts(q.animator, q.yes, q.no);
    return dialog;
}

}  // namespace Gorsefield
