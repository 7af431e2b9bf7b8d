/*
 * Runs the quit question: it opens and closes through two animator flags, keeps input off what
 * lies below, and saves before it ends the game. _open guards the steps, so a second Open, a
 * second Close or a Yes on a closed dialog does nothing. The buttons work only after SetParts,
 * which attaches them through Bind.
 */
#include "game/menus/QuitDialog.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Application.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/core/TallowmereConstants.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

QuitDialog* QuitDialog::Instance() {
    return Engine::Instance<QuitDialog>();
}

// Lets go of the old buttons before it takes the new ones, so a second call leaves no listener
// behind.
void QuitDialog::SetParts(Engine::Animator* animator, Engine::Button* yes, Engine::Button* no) {
    Bind(false);
    _animator = animator;
    _yesButton = yes;
    _noButton = no;
    Bind(true);
}

void QuitDialog::Bind(bool attach) {
    Engine::Button* yes = _yesButton.Get();
    Engine::Button* no = _noButton.Get();
    if (attach) {
        if (yes) yes->OnClick.Attach(this, &QuitDialog::OnYesClicked);
        if (no) no->OnClick.Attach(this, &QuitDialog::OnNoClicked);
    } else {
        if (yes) yes->OnClick.Detach(this, &QuitDialog::OnYesClicked);
        if (no) no->OnClick.Detach(this, &QuitDialog::OnNoClicked);
    }
}

// Uncovers too, or a dialog destroyed while open would leave its cover over the rest.
void QuitDialog::OnDestroy() {
    Bind(false);
    CoverTheRest(false);
}

void QuitDialog::Open() {
    if (_open) return;
    _open = true;
    // Over whatever screen was opened after it.
    GetTransform().SetAsLastSibling();
    CoverTheRest(true);
    if (Engine::Animator* a = _animator.Get(); a && a->GetGameObject().ActiveInHierarchy()) {
        // Both flags are written, since STOP_TRIGGER still stands from the last Close.
        a->SetBool(TallowmereConstants::PLAY_TRIGGER, true);
        a->SetBool(TallowmereConstants::STOP_TRIGGER, false);
    }
}

void QuitDialog::Close() {
    if (!_open) return;
    _open = false;
    CoverTheRest(false);
    if (Engine::Animator* a = _animator.Get(); a && a->GetGameObject().ActiveInHierarchy()) {
        a->SetBool(TallowmereConstants::PLAY_TRIGGER, false);
        a->SetBool(TallowmereConstants::STOP_TRIGGER, true);
    }
}

void QuitDialog::OnYesClicked() {
    if (!_open) return;
    // The profile is saved after every change already; this keeps the latest time stamp too.
    if (PlayerLoader::Player()) PlayerLoader::Save();
    Engine::PlayerPrefs::Save();
    Engine::Application::Quit(0);
}

void QuitDialog::CoverTheRest(bool covered) {
    if (covered) {
        _cover.Cover(GetTransform());
    } else {
        _cover.Uncover();
    }
}

}  // namespace Gorsefield
