/*
 * Builds a yes-or-no question out of MenuArt widgets and hands back the pointers its owner needs
 * to run it. BuildQuestion stacks backdrop, panel, title ribbon, text and answers, and makes both
 * answers with AnswerButton, so they differ only in name, side, colour, term and sound. No click
 * is handled here: the caller attaches to the returned buttons and drives the animator.
 */
#include "game/menus/QuestionPanel.h"

#include "engine/ui/Image.h"
#include "engine/ui/TextLabel.h"
#include "game/menus/MenuArt.h"
#include "game/menus/MenuScreens.h"

namespace Gorsefield {

namespace {

using Shape = MenuArt::Shape;

Engine::Button& AnswerButton(MenuArt& art, Engine::GameObject& panel, const std::string& name,
                             float x, const std::string& colour, const char* term,
                             SoundName click) {
    Engine::Button& button = art.MakeButton(name, panel, {0.5f, 0.0f}, {x, 110.0f},
                                            {330.0f, 140.0f}, colour, Shape::Wide, click);
    art.Term("Text", button.GetGameObject(), term, 60.0f, art.C("text_light"))
        .GetMaterial()
        .SetFloat(Engine::TextLabel::kOutlineWidth, 0.4f);
    return button;
}

}  // namespace

QuestionParts BuildQuestion(MenuArt& art, Engine::GameObject& layer, const std::string& name,
                            const std::string& prefix, const QuestionTerms& terms) {
    ScreenParts s = MakeScreen(art, layer, name, {{0.0f, -60.0f}, 0.25f, 0.15f});
    Engine::GameObject& dim = art.Fill("Backdrop", *s.content);
    // Dims what lies under the question and catches the taps meant for it.
    dim.AddComponent<Engine::Image>().SetColor(art.C("outline").WithAlpha(0.6f));

    // Made after the backdrop, since later siblings draw over earlier ones.
    Engine::GameObject& panel =
        art.Widget("Panel", *s.content, {0.5f, 0.5f}, {0.0f, -70.0f}, {940.0f, 470.0f});
    art.Box(panel, "panel", Shape::Panel, 10.0f);
    Engine::GameObject& ribbon =
        art.Widget("TitleRibbon", panel, {0.5f, 1.0f}, {0.0f, 0.0f}, {620.0f, 150.0f});
    art.Box(ribbon, "button", Shape::Ribbon);
    Engine::GameObject& title = art.Fill("TitleText", ribbon, {90.0f, 24.0f}, {-90.0f, -16.0f});
    art.Term("Title", title, terms.title, 72.0f, art.C("text_light")).SetWrap(false);

    Engine::GameObject& line = art.Widget(prefix + "Text", panel, {0.5f, 0.5f}, {0.0f, terms.textY},
                                          {820.0f, terms.textHeight});
    art.Paragraph(prefix + "TextBody", line, terms.text, 42.0f);

    // The answers sit 400 apart, at -200 and 200, and each is 330 wide, which leaves 70 between
    // them. A wider button needs larger offsets.
    Engine::Button& yes = AnswerButton(art, panel, prefix + "YesButton", -200.0f, terms.yesColour,
                                       terms.yes, SoundName::SFX_UI_BUTTON_CONFIRM);
    Engine::Button& no = AnswerButton(art, panel, prefix + "NoButton", 200.0f, terms.noColour,
                                      terms.no, SoundName::SFX_UI_BUTTON_DECLINE);
    no.SetDefaultFocus(true);
    // Plain pointers into the scene, which do not keep the objects alive.
    return {s.root, s.animator, &yes, &no};
}

}  // namespace Gorsefield
