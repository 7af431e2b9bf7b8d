/*
 * Builds the settings screen's widget tree from a layout and hands it to its controller.
 * BuildSettingsMenu makes the screen and its panel, then passes one SettingsMenuParts through the
 * Build functions, which add widgets and record in it the ones the controller works with. The two
 * windows come from MakeWindow and sit beside the panel, not inside it, so locking the panel
 * leaves them usable. The controller is added last, once the parts are filled. The statistics and
 * recording switches are left out of the parts because their own components run them.
 */
#include "engine/localization/LocalizedTerm.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/ReplayRecordingSwitch.h"
#include "game/menus/SettingsMenuController.h"
#include "game/menus/SettingsTerms.h"
#include "game/menus/StatisticsSwitch.h"

namespace Gorsefield {

namespace {

using Align = Engine::TextLabel::Alignment;
using Shape = MenuArt::Shape;
namespace T = SettingsTerms;

// Positions, sizes and font sizes are read from this layout by entry name, apart from the
// recording switch's, which live in "replays".
constexpr const char* kLayout = "settings_screen";
// Used as the anchor of widgets whose layout position is an offset from the middle of their
// parent.
constexpr Engine::Vector2 kCentre{0.5f, 0.5f};

// Looks on the label's own object, because that is where the term sits; the controller changes a
// text by giving this component another term, not by writing to the label.
Engine::LocalizedTerm* TermOf(Engine::TextLabel& label) {
    return label.GetGameObject().GetComponent<Engine::LocalizedTerm>();
}

// A boxed button with one line of text, placed by the layout's entry `key`.
Engine::Button& TextButton(MenuArt& art, const ScreenLayout& l, Engine::GameObject& parent,
                           const std::string& name, const char* key, Engine::Vector2 position,
                           const std::string& colour, const char* term,
                           SoundName click = SoundName::SFX_UI_BUTTON_CONFIRM) {
    // The entry `key` supplies the size here and the font below, while the position is a separate
    // argument, so several buttons can share one entry and differ only in place.
    Engine::Button& button =
        art.MakeButton(name, parent, kCentre, position, l.Size(key), colour, Shape::Wide, click);
    // The insets are 24 at both sides but 16 and 8 vertically, which puts the middle of the text
    // box 4 units off the middle of the button.
    Engine::GameObject& text =
        art.Fill("TextBox", button.GetGameObject(), {24.0f, 16.0f}, {-24.0f, -8.0f});
    MenuArt::Outlined(art.Term("Text", text, term, l.Font(key), art.C("text_light")), 0.4f);
    return button;
}

// For a button that has a layout entry to itself: the entry's position is used too, and the click
// keeps the default confirm sound.
Engine::Button& TextButton(MenuArt& art, const ScreenLayout& l, Engine::GameObject& parent,
                           const std::string& name, const char* key, const std::string& colour,
                           const char* term) {
    return TextButton(art, l, parent, name, key, l.Position(key), colour, term);
}

// Builds one switch of the row and returns its parts without wiring a click. The caller decides
// who drives it: parts stored in SettingsMenuParts go to the controller, others need a component
// of their own.
SoundSwitchParts SoundSwitch(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel,
                             const std::string& name, int index, const std::string& art_name,
                             const char* caption) {
    // Slots are evenly spaced from the entry's x: index 0 sits on x itself and index 3 three
    // spacings further. Two switches given the same index would cover each other.
    const float x = l.Number("SwitchRow", "x") + l.Number("SwitchRow", "spacing") * index;
    SoundSwitchParts s;
    s.button = &art.MakeButton(name, panel, kCentre, {x, l.Number("SwitchRow", "y")},
                               l.Size("SwitchButton"), "button_alt", Shape::Round);
    Engine::GameObject& o = s.button.Get()->GetGameObject();
    // Both sprites are found by suffix, so "icon_sound" needs an "icon_sound_on" and an
    // "icon_sound_off" in the art.
    s.enabled = art.Art(art_name + "_on");
    s.disabled = art.Art(art_name + "_off");
    Engine::GameObject& picture = art.Widget("Picture", o, kCentre, l, "SwitchPicture");
    // Starts with the "on" picture whatever the saved setting is; the switch's owner has to put
    // the right one of the two sprites in place.
    s.image = &art.Picture(picture, art_name + "_on", art.C("text_light"));
    s.image.Get()->SetPreserveAspect(true);
    Engine::GameObject& label = art.Widget("Caption", o, kCentre, l, "SwitchCaption");
    // One line, however long the word: a caption broken in two reads as two.
    art.Term("CaptionText", label, caption, l.Font("SwitchCaption"), art.C("text_dark"))
        .SetWrap(false);
    return s;
}

// What sets one window apart: its object's name, the layout's entries for its panel, title
// ribbon and message, its title and its first message.
struct WindowLook {
    // The fields are borrowed pointers, not copies; the callers here pass literals and constants,
    // which outlive the call.
    const char* name;
    const char* panelKey;
    // Names one entry that gives both the ribbon's size and the title's font size.
    const char* ribbonKey;
    const char* messageKey;
    const char* title;
    // Only the starting term; the controller replaces it through WindowParts::message.
    const char* message;
};

// What MakeWindow hands back so a caller can go on filling the window: the screen holds the
// animator that opens and closes it, the panel is the parent for further widgets. The pointers
// refer to scene objects and own nothing.
struct WindowParts {
    ScreenParts screen;
    Engine::GameObject* panel = nullptr;
    Engine::LocalizedTerm* message = nullptr;
};

// A window over the screen: a backdrop that dims it and takes its taps, a panel with its
// title ribbon, and the message the window's controller changes.
WindowParts MakeWindow(MenuArt& art, const ScreenLayout& l, Engine::GameObject& content,
                       const WindowLook& look) {
    WindowParts w;
    // Each window is a screen nested in the settings screen's content, which gives it an animator
    // separate from the menu's.
    w.screen = MakeScreen(art, content, look.name, {{0.0f, -60.0f}, 0.25f, 0.15f});
    // Has to be made before the panel: later siblings draw on top, so a backdrop added afterwards
    // would dim the window itself and take the taps meant for its buttons.
    Engine::GameObject& dim = art.Fill("Backdrop", *w.screen.content);
    dim.AddComponent<Engine::Image>().SetColor(art.C("outline").WithAlpha(0.6f));
    w.panel = &art.Widget("Panel", *w.screen.content, kCentre, l, look.panelKey);
    art.Box(*w.panel, "panel", Shape::Panel, 10.0f);
    // Anchored to the middle of the panel's top edge, so it stays there if the panel's height
    // changes in the layout.
    Engine::GameObject& ribbon =
        art.Widget("TitleRibbon", *w.panel, {0.5f, 1.0f}, {0.0f, 0.0f}, l.Size(look.ribbonKey));
    art.Box(ribbon, "button", Shape::Ribbon);
    Engine::GameObject& title = art.Fill("TitleText", ribbon, {90.0f, 24.0f}, {-90.0f, -16.0f});
    art.Term("Title", title, look.title, l.Font(look.ribbonKey), art.C("text_light"))
        .SetWrap(false);

    Engine::GameObject& box = art.Widget("Message", *w.panel, kCentre, l, look.messageKey);
    Engine::TextLabel& text =
        art.Paragraph("MessageText", box, look.message, l.Font(look.messageKey));
    text.SetAlignment(Align::MiddleCenter);
    w.message = TermOf(text);
    return w;
}

// Replay recording: a round switch at the end of the language row (placed by the replays
// layout), its picture dimmed when off.
void BuildRecordingSwitch(MenuArt& art, Engine::GameObject& panel) {
    // This `l` is the replays layout, so the keys below are looked up there and not in the
    // settings layout.
    const ScreenLayout& l = art.Layout("replays");
    Engine::Button& button =
        art.MakeButton("RecordingButton", panel, kCentre, l.Position("RecordingSwitch"),
                       l.Size("RecordingSwitch"), "button_alt", Shape::Round);
    Engine::GameObject& picture =
        art.Widget("Picture", button.GetGameObject(), kCentre, l, "RecordingPicture");
    Engine::Image& image = art.Picture(picture, "icon_replay", art.C("text_light"));
    image.SetPreserveAspect(true);
    Engine::GameObject& label =
        art.Widget("Caption", button.GetGameObject(), kCentre, l, "RecordingCaption");
    art.Term("CaptionText", label, T::RECORDING, l.Font("RecordingCaption"), art.C("text_dark"))
        .SetWrap(false);
    // The component gets the button and picture directly, and SettingsMenuParts has no field for
    // them. With a single image there is no on and off pair, which is why SoundSwitch is not used.
    button.GetGameObject().AddComponent<ReplayRecordingSwitch>().SetParts(&button, &image);
}

// Fills the switch row by index, then the language row and the four page buttons. Slot 3 belongs
// to the statistics switch, so the controller's own switches take slots 0 to 2, 4 and 5.
void BuildSwitchesAndButtons(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel,
                             SettingsMenuParts& p) {
    p.audio = SoundSwitch(art, l, panel, "AudioButton", 0, "icon_sound", T::SOUND);
    p.music = SoundSwitch(art, l, panel, "MusicButton", 1, "icon_music", T::MUSIC);
    p.voice = SoundSwitch(art, l, panel, "VoiceButton", 2, "icon_voice", T::VOICE);
    // The usage-statistics answer drives itself: it is the analytics' own, not a sound's.
    const SoundSwitchParts statistics =
        SoundSwitch(art, l, panel, "StatisticsButton", 3, "icon_stats", T::STATISTICS);
    // Sits on the button's own object and receives the same parts struct the controller gets for
    // its switches, but `p` never sees it.
    statistics.button.Get()->GetGameObject().AddComponent<StatisticsSwitch>().SetParts(statistics);
    p.ghost = SoundSwitch(art, l, panel, "GhostButton", 4, "icon_ghost", T::GHOST);
    p.assist = SoundSwitch(art, l, panel, "AssistButton", 5, "icon_assist", T::ASSIST);
    BuildRecordingSwitch(art, panel);

    Engine::GameObject& caption =
        art.Widget("LanguageCaption", panel, kCentre, l, "LanguageCaption");
    // Right-aligned, so a caption of whatever length ends at the same edge.
    art.Term("LanguageCaptionText", caption, T::LANGUAGE, l.Font("LanguageCaption"),
             art.C("text_dark"), Align::MiddleRight);
    Engine::Button& language = TextButton(art, l, panel, "LanguageButton", "LanguageButton",
                                          "button_alt", T::LANGUAGE_SYSTEM);
    p.languageButton = &language;
    // TextButton returns just the button, so its label is searched for among the children. The
    // result is dereferenced at once: TextButton must go on creating a TextLabel below the button.
    p.languageText =
        TermOf(*language.GetGameObject().GetComponentInChildren<Engine::TextLabel>(true));

    p.linkAccountButton =
        &TextButton(art, l, panel, "AccountButton", "AccountButton", "green_ok", T::ACCOUNT);
    p.clearDataButton =
        &TextButton(art, l, panel, "ClearDataButton", "ClearDataButton", "red", T::CLEAR_DATA);
    p.ppButton = &TextButton(art, l, panel, "PrivacyButton", "PrivacyButton", "button", T::PRIVACY);
    p.rateButton = &TextButton(art, l, panel, "RateButton", "RateButton", "button", T::RATE);
}

// Builds a card, a view on it and a taller content inside the view. The controller moves the roll
// through the ScrollView stored in `p.creditsRoll`.
void BuildCredits(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel,
                  SettingsMenuParts& p) {
    Engine::GameObject& card = art.Widget("CreditsCard", panel, kCentre, l, "CreditsCard");
    // The card is decoration and must not catch pointer input; the roll on it does that.
    art.Box(card, "cloud", Shape::Card, 8.0f).SetRaycastTarget(false);
    Engine::GameObject& caption =
        art.Widget("CreditsCaption", card, {0.5f, 1.0f}, l, "CreditsCaption");
    art.Term("CreditsCaptionText", caption, T::CREDITS, l.Font("CreditsCaption"), art.C("button"));

    Engine::GameObject& view = art.Widget("CreditsRoll", card, kCentre, l, "CreditsRoll");
    // The roll takes the drags and the wheel, so a player can scroll it too.
    view.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    // Hung from the middle of the view's top edge with no offset, so the roll begins at the first
    // line. Its size comes from the layout, not from the text, so longer credits need a larger
    // "CreditsContent" entry.
    Engine::GameObject& content = art.Widget("Content", view, {0.5f, 1.0f}, {0.0f, 0.0f},
                                             l.Size("CreditsContent"), {0.5f, 1.0f});
    Engine::TextLabel& text =
        art.Paragraph("CreditsText", content, T::CREDITS_TEXT, l.Font("CreditsText"));
    text.SetAlignment(Align::UpperCenter);
    // Goes on the view, the same object as the clear image above, so that the input the image
    // catches reaches the scroll view.
    auto& scroll = view.AddComponent<Engine::ScrollView>();
    scroll.SetContent(content.GetComponent<Engine::RectTransform>());
    p.creditsRoll = &scroll;
}

// Opens on the first question. The controller swaps the term in `confirmText` as the player keeps
// confirming, while the two buttons stay the same throughout.
void BuildClearDataWindow(MenuArt& art, const ScreenLayout& l, Engine::GameObject& content,
                          SettingsMenuParts& p) {
    const WindowParts w = MakeWindow(art, l, content,
                                     {"ClearDataWindow", "ClearPanel", "ClearRibbon",
                                      "ClearQuestion", T::CLEAR_DATA_TITLE, T::CLEAR_DATA_00});
    Engine::GameObject& panel = *w.panel;
    p.confirmText = w.message;

    // One entry places both answers as mirror images: with an x of 150, Yes lands at -150 and No
    // at 150, at the same height.
    const float x = l.Number("ClearAnswer", "x");
    const float y = l.Number("ClearAnswer", "y");
    const auto answer = [&](const char* name, float at, const char* colour, const char* term,
                            SoundName click) -> Engine::Button& {
        // Anchored to the panel's bottom edge, so y counts from there. TextButton anchors at the
        // centre, which is why the answers are built here instead.
        Engine::Button& b = art.MakeButton(name, panel, {0.5f, 0.0f}, {at, y},
                                           l.Size("ClearAnswer"), colour, Shape::Wide, click);
        MenuArt::Outlined(
            art.Term("Text", b.GetGameObject(), term, l.Font("ClearAnswer"), art.C("text_light")),
            0.4f);
        return b;
    };
    p.yesButton = &answer("ClearYesButton", -x, "red", T::YES, SoundName::SFX_UI_BUTTON_CONFIRM);
    Engine::Button& no =
        answer("ClearNoButton", x, "green_ok", T::NO, SoundName::SFX_UI_BUTTON_DECLINE);
    // The safe answer is the one a stray key press gives.
    no.SetDefaultFocus(true);
    p.noButton = &no;
    // The window's own animator, not the menu's; the controller opens and closes the window with
    // it.
    p.clearDataAnim = w.screen.animator;
}

// Fills the account window with two groups that both cover the panel: the providers with their
// Back button, and the choice between linking and signing in. They overlap, so just one should be
// active at a time; the controller switches between them.
void BuildProviders(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel,
                    SettingsMenuParts& p) {
    Engine::GameObject& group = art.Fill("SocialButtons", panel);
    const float x = l.Number("ProviderButton", "x");
    const float y = l.Number("ProviderButton", "y");
    // Makes one provider's button and its "unavailable" line. The button is returned and the line
    // goes out through `unavailable`, so the reference passed must be the field of the same
    // provider.
    const auto provider = [&](const char* name, float at, const char* colour, const char* term,
                              Engine::WeakRef<Engine::GameObject>& unavailable) {
        Engine::Button& b =
            TextButton(art, l, group, name, "ProviderButton", {at, y}, colour, term);
        // Beside the button rather than on it, so it is not faded with it.
        Engine::GameObject& line = art.Widget(std::string(name) + "Unavailable", group, kCentre,
                                              {at, y + l.Position("ProviderUnavailable").y},
                                              l.Size("ProviderUnavailable"));
        art.Paragraph("UnavailableText", line, T::PROVIDER_UNAVAILABLE,
                      l.Font("ProviderUnavailable"))
            .SetAlignment(Align::MiddleCenter);
        // Hidden until the controller finds that this provider cannot be asked.
        line.SetActive(false);
        unavailable = &line;
        return &b;
    };
    p.linkFacebook =
        provider("FacebookButton", -x, "button_alt", T::FACEBOOK, p.facebookUnavailable);
    p.linkGoogle = provider("GoogleButton", 0.0f, "red", T::GOOGLE, p.googleUnavailable);
    p.linkTwitter = provider("TwitterButton", x, "button_alt", T::TWITTER, p.twitterUnavailable);
    // Uses the longer overload, though the position is the entry's own, because that one accepts
    // the decline sound.
    p.socialButtonsBackButton = &TextButton(art, l, group, "ProvidersBackButton", "ProvidersBack",
                                            l.Position("ProvidersBack"), "button", T::BACK,
                                            SoundName::SFX_UI_BUTTON_DECLINE);
    // The providers start hidden and the choices below stay active, so a freshly built window
    // stands at its first step.
    group.SetActive(false);
    p.socialButtonsParent = &group;

    Engine::GameObject& choices = art.Fill("LinkButtons", panel);
    const float cx = l.Number("ChoiceButton", "x");
    const float cy = l.Number("ChoiceButton", "y");
    p.linkAccountMenuButton = &TextButton(art, l, choices, "LinkChoiceButton", "ChoiceButton",
                                          {-cx, cy}, "green_ok", T::LINK_CHOICE);
    p.loginAccountMenuButton = &TextButton(art, l, choices, "LoginChoiceButton", "ChoiceButton",
                                           {cx, cy}, "button_alt", T::LOGIN_CHOICE);
    p.linkButtonsParent = &choices;
}

// Twitter's PINs are seven digits; the field leaves a little room over.
constexpr std::size_t kPinLength = 10;

// The step where the player types the code a provider's page shows (Twitter's PIN): a light
// box with the digits and a caret, then OK and Cancel.
void BuildPinStep(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel,
                  SettingsMenuParts& p) {
    // A third group over the same panel area, so it must not be active together with the providers
    // or the choices.
    Engine::GameObject& group = art.Fill("PinStep", panel);
    Engine::GameObject& box = art.Widget("PinField", group, kCentre, l, "PinField");
    art.Box(box, "cloud", Shape::Card, 8.0f);
    auto& field = box.AddComponent<Engine::TextField>();
    // Filter and length limit act on what is typed, so the controller gets a text of at most
    // kPinLength digits. It can still be empty.
    field.SetFilter(&Engine::TextField::Digits);
    field.SetMaxLength(kPinLength);
    Engine::GameObject& inside = art.Fill("TextBox", box, {24.0f, 8.0f}, {-24.0f, -8.0f});
    // A plain label and not a localized term: it shows what the player types, and a term would put
    // a translation in its place.
    Engine::TextLabel& digits =
        art.Label("PinText", inside, "", l.Font("PinField"), art.C("text_dark"));
    MenuArt::Outlined(digits, 0.0f).SetWrap(false);
    field.SetLabel(&digits);
    // A child of the digits' label, so its place is measured from the text it belongs to.
    Engine::GameObject& caret =
        art.Widget("Caret", digits.GetGameObject(), kCentre, {0.0f, 0.0f}, l.Size("PinCaret"));
    art.Flat(caret, art.C("text_dark"));
    field.SetCaret(&caret);
    p.pinField = &field;

    const float x = l.Number("PinAnswer", "x");
    const float y = l.Number("PinAnswer", "y");
    // OK stands at +x and Cancel at -x, the reverse of the clear-data window, where the confirming
    // answer is on the left.
    Engine::Button& ok = TextButton(art, l, group, "PinOkButton", "PinAnswer", {x, y}, "green_ok",
                                    T::TWITTER_PIN_OK);
    // Return sends the code even when the field lost the focus.
    ok.SetDefaultFocus(true);
    p.pinOkButton = &ok;
    p.pinCancelButton = &TextButton(art, l, group, "PinCancelButton", "PinAnswer", {-x, y}, "red",
                                    T::TWITTER_PIN_CANCEL, SoundName::SFX_UI_BUTTON_DECLINE);
    group.SetActive(false);
    p.pinGroup = &group;
}

// Adds the connection warning, the three step groups and the close button to the window. The
// warning and the close button belong to no group, so switching steps leaves them alone.
void BuildAccountWindow(MenuArt& art, const ScreenLayout& l, Engine::GameObject& content,
                        SettingsMenuParts& p) {
    const WindowParts w =
        MakeWindow(art, l, content,
                   {"AccountWindow", "AccountPanel", "AccountRibbon", "AccountMessage",
                    T::ACCOUNT_TITLE, T::LINK_MAIN_DESCRIPTION});
    Engine::GameObject& panel = *w.panel;
    p.linkDescription = w.message;

    Engine::GameObject& offline = art.Widget("NoConnection", panel, kCentre, l, "NoConnection");
    art.Term("NoConnectionText", offline, T::NO_CONNECTION, l.Font("NoConnection"), art.C("red"));
    Engine::GameObject& sign =
        art.Icon("NoConnectionIcon", panel, "warning_sign", "!", l.Position("NoConnectionIcon"),
                 l.Size("NoConnectionIcon").y, art.C("red"));
    // Text and icon are separate objects, kept in one list so that they can be shown and hidden
    // together.
    p.networkConnectionError = {&offline, &sign};

    BuildProviders(art, l, panel, p);
    BuildPinStep(art, l, panel, p);

    // Made after the groups, which fill the whole panel, so that it draws above them and stays
    // within reach at every step. It is anchored to the panel's top right corner.
    Engine::Button& close = art.MakeButton("CloseAccountButton", panel, {1.0f, 1.0f},
                                           l.Position("AccountClose"), l.Size("AccountClose"),
                                           "red", Shape::Round, SoundName::SFX_UI_BUTTON_DECLINE);
    art.Icon("CloseIcon", close.GetGameObject(), "icon_close", "\u2715", {0.0f, 4.0f},
             l.Font("AccountClose"), art.C("text_light"));
    // A stray key press closes the window rather than starting anything.
    close.SetDefaultFocus(true);
    p.closeLinkWindowButton = &close;
    p.linkAccountAnim = w.screen.animator;
}

}  // namespace

// The returned controller lives on the screen's root object and belongs to the scene, so the
// caller must not delete it.
SettingsMenuController& BuildSettingsMenu(MenuArt& art, Engine::GameObject& layer) {
    const ScreenLayout& l = art.Layout(kLayout);
    ScreenParts s = MakeScreen(art, layer, "SettingsMenuController", {});
    DialogParts d = MakeDialog(art, *s.content, T::TITLE, l.Size("Panel"));

    SettingsMenuParts p;
    // The group is on the panel alone. Putting it on the screen's content would lock the open
    // window along with the panel, as the windows are children of that content.
    p.panelGroup = &d.panel->AddComponent<Engine::CanvasGroup>();
    BuildSwitchesAndButtons(art, l, *d.panel, p);
    BuildCredits(art, l, *d.panel, p);
    // The windows draw over the panel, and lock it while open.
    BuildClearDataWindow(art, l, *s.content, p);
    BuildAccountWindow(art, l, *s.content, p);

    auto& menu = s.root->AddComponent<SettingsMenuController>();
    menu.SetMenuAnimator(s.animator);
    menu.SetBackButton(d.backButton);
    // `p` is a local made of weak references and sprites: the widgets are kept alive by the scene,
    // not by these parts.
    menu.SetParts(p);
    return menu;
}

}  // namespace Gorsefield
