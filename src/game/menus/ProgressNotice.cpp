/*
 * Each frame it asks PlayerLoader how the saves are doing, retries a failing one and picks the
 * notice the menu should show. Update makes the choice and calls Show only when the kind, the
 * reason or the language has changed; Show then writes the text, switches the panel and raises the
 * event. The kept-aside notice counts as told only after it was up with the menu and the menu then
 * went away. BuildProgressNotice puts the component on the screen and the panel under the content,
 * and the component holds the panel weakly, so Update also runs without it.
 */
#include "game/menus/ProgressNotice.h"

#include "engine/core/Time.h"
#include "engine/localization/Localization.h"
#include "engine/ui/Image.h"
#include "game/data/PlayerLoader.h"

namespace Gorsefield {
namespace {

constexpr const char* SAVE_FAILED = "MENU_NOTICE_SAVE_FAILED";
constexpr const char* KEPT_ASIDE = "MENU_NOTICE_KEPT_ASIDE";

// Looks at the parent and not at the object itself, as the panel is inactive while there is no
// notice, even with the menu up. False for an object without a parent.
bool ActiveParent(const Engine::GameObject& o) {
    const Engine::Transform* parent = o.GetTransform().Parent();
    return parent && parent->GetGameObject().ActiveInHierarchy();
}

}  // namespace

// None and Other share the general term after the switch, so the result is never null, even for a
// value with no case here.
const char* ProgressNotice::ReasonTerm(SaveProblem problem) {
    switch (problem) {
        case SaveProblem::DiskFull:
            return "MENU_NOTICE_SAVE_DISK_FULL";
        case SaveProblem::ReadOnly:
            return "MENU_NOTICE_SAVE_READ_ONLY";
        case SaveProblem::NoPermission:
            return "MENU_NOTICE_SAVE_NO_PERMISSION";
        case SaveProblem::InTheWay:
            return "MENU_NOTICE_SAVE_IN_THE_WAY";
        case SaveProblem::None:
        case SaveProblem::Other:
            break;
    }
    return "MENU_NOTICE_SAVE_OTHER";
}

const char* ProgressNotice::ToString(Kind kind) {
    switch (kind) {
        case Kind::SaveFailed:
            return "saveFailed";
        case Kind::KeptAside:
            return "keptAside";
        case Kind::None:
            break;
    }
    return "none";
}

void ProgressNotice::SetPanel(Engine::GameObject* panel, Engine::LocalizedTerm* text,
                              Engine::LocalizationParams* params) {
    _panel = panel;
    _text = text;
    _params = params;
}

std::string ProgressNotice::Text() const {
    return _shownText;
}

void ProgressNotice::Update() {
    SaveProblem problem = PlayerLoader::SaveFailure();
    if (problem == SaveProblem::None) {
        _sinceAttempt = 0.0;
    } else {
        // Every save restarts the wait, so a retry comes a minute after the last try.
        if (PlayerLoader::SaveAttempts() != _attempts) {
            // _attempts starts at -1, so a count of 0 or more is taken as new on the first failing
            // frame.
            _attempts = PlayerLoader::SaveAttempts();
            _sinceAttempt = 0.0;
        }
        _sinceAttempt += Engine::Time::DeltaTime();
        if (_sinceAttempt >= RETRY_SECONDS) {
            // The timer isn't cleared here: the next Update does that once it sees a changed
            // SaveAttempts().
            PlayerLoader::RetryFailedSave();
            // Asked again because the retry may have worked, and then the failure notice goes in
            // this same frame.
            problem = PlayerLoader::SaveFailure();
        }
    }

    // Told once: shown on the menu, then the player moved on.
    const Engine::GameObject* panel = _panel.Get();
    const bool menuUp = panel && ActiveParent(*panel);
    // _kind still holds what an earlier Update chose, so only a notice that has been through Show
    // counts as seen.
    if (_kind == Kind::KeptAside && menuUp) _seenKeptAside = true;
    if (_seenKeptAside && !menuUp) {
        PlayerLoader::OldProgressTold();
        _seenKeptAside = false;
    }

    // A failing save goes before the kept-aside notice. This comes after OldProgressTold() above,
    // so a notice just told can already be dropped here.
    const Kind kind = problem != SaveProblem::None           ? Kind::SaveFailed
                      : PlayerLoader::OldProgressKeptAside() ? Kind::KeptAside
                                                             : Kind::None;
    const std::string& language = Engine::Localization::Current().Language();
    // A change from ReadOnly to DiskFull keeps the kind but needs a new reason, and a new language
    // needs the text again.
    if (kind != _kind || (kind == Kind::SaveFailed && problem != _problem) ||
        (kind != Kind::None && language != _language))
        Show(kind, problem);
}

void ProgressNotice::Show(Kind kind, SaveProblem problem) {
    _kind = kind;
    _problem = problem;
    Engine::Localization& texts = Engine::Localization::Current();
    _language = texts.Language();
    _shownText.clear();
    std::string name, value;
    const char* term = nullptr;
    if (kind == Kind::SaveFailed) {
        term = SAVE_FAILED;
        name = "REASON";
        value = texts.Get(ReasonTerm(problem));
    } else if (kind == Kind::KeptAside) {
        term = KEPT_ASIDE;
        name = "FOLDER";
        value = DeviceProfile::UnreadableFolder().string();
    }
    if (term) {
        if (Engine::LocalizationParams* params = _params.Get())
            params->SetParameterValue(name, value);
        if (Engine::LocalizedTerm* text = _text.Get()) text->SetTerm(term);
        // Works out the text apart from the label, so Text() and the event have it even when the
        // label is gone.
        _shownText = Engine::Localization::ApplyParameters(
            texts.Get(term), [&](std::string_view n) { return n == name ? &value : nullptr; });
    }
    if (Engine::GameObject* panel = _panel.Get()) panel->SetActive(kind != Kind::None);
    OnNoticeChanged.Invoke(kind, _shownText);
}

ProgressNotice& BuildProgressNotice(MenuArt& art, Engine::GameObject& screen,
                                    Engine::GameObject& content) {
    // Under the coins, clear of the title, the play area and the golfer.
    Engine::GameObject& panel = art.Widget("ProgressNotice", content, {0.0f, 1.0f},
                                           {40.0f, -180.0f}, {560.0f, 340.0f}, {0.0f, 1.0f});
    art.Box(panel, "panel", MenuArt::Shape::Panel);
    Engine::GameObject& badge =
        art.Widget("ProgressNoticeBadge", panel, {0.0f, 1.0f}, {62.0f, -62.0f}, {72.0f, 72.0f});
    art.Box(badge, "red", MenuArt::Shape::Round, 6.0f);
    art.Label("Mark", badge, "!", 52.0f, art.C("text_light"));
    Engine::GameObject& box =
        art.Fill("ProgressNoticeTextBox", panel, {112.0f, 22.0f}, {-24.0f, -22.0f});
    Engine::TextLabel& label = art.Paragraph("ProgressNoticeText", box, SAVE_FAILED, 28.0f);
    label.SetAlignment(Engine::TextLabel::Alignment::MiddleLeft);
    auto& params = label.GetGameObject().AddComponent<Engine::LocalizationParams>();
    // A notice, not a button: taps go through to the menu.
    for (Engine::Image* image : panel.GetComponentsInChildren<Engine::Image>(true))
        image->SetRaycastTarget(false);
    // Hidden to match the initial _kind of None: Update calls Show only on a change, so nothing
    // else would hide it at the start.
    panel.SetActive(false);

    auto& notice = screen.AddComponent<ProgressNotice>();
    notice.SetPanel(&panel, label.GetGameObject().GetComponent<Engine::LocalizedTerm>(), &params);
    return notice;
}

}  // namespace Gorsefield
