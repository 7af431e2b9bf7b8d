/*
 * Builds the main menu's widget tree from the layout and art, then hands the widgets to the
 * controller that runs it. BuildMainMenu calls one helper per region of the screen; the helpers
 * either return the widget the controller needs or write it into the shared MainMenuParts. The
 * order of the calls matters, since the play area spans the full width and the buttons made after
 * it have to lie over it. The controller is added last, once every part it needs exists.
 */
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/ButtonSound.h"
#include "game/menus/CoinPill.h"
#include "game/menus/ConsentDialog.h"
#include "game/menus/FlagIcon.h"
#include "game/menus/FocusMark.h"
#include "game/menus/MainMenuController.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTerms.h"
#include "game/menus/ProgressNotice.h"
#include "game/menus/QuitDialog.h"
#include "game/menus/RewardsRainbowFlagController.h"

namespace Gorsefield {

namespace {

using Align = Engine::TextLabel::Alignment;
using Shape = MenuArt::Shape;

// The layout entry from which the helpers here read positions, sizes, fonts and spans.
constexpr const char* kLayout = "main_menu";

// The icon is returned beside the button so that a caller can fill an icon place left empty, as
// the rewards button does with its flag.
struct RowButtonParts {
    Engine::Button* button = nullptr;
    Engine::GameObject* icon = nullptr;
};

// A square button of the bottom row: a picture over its caption. Without a picture or symbol
// the icon's place is left empty for the caller.
RowButtonParts RowButton(MenuArt& art, const ScreenLayout& l, Engine::GameObject& parent,
                         const std::string& name, float x, const std::string& colour,
                         const std::string& iconArt, const std::string& symbol,
                         const std::string& term) {
    RowButtonParts r;
    // Anchored to the bottom right corner, so x counts from the right edge and a negative x moves
    // the button left. The height is shared by the whole row.
    r.button = &art.MakeButton(name, parent, {1.0f, 0.0f}, {x, l.Number("Row", "y")},
                               l.Size("RowButton"), colour, Shape::Square);
    Engine::GameObject& o = r.button->GetGameObject();
    // Either a picture name or a symbol is enough to make an icon; only when both are empty is a
    // bare widget made in its place.
    r.icon = symbol.empty() && iconArt.empty()
                 ? &art.Widget("Icon", o, {0.5f, 0.5f}, l, "RowIcon")
                 : &art.Icon("Icon", o, iconArt, symbol, l.Position("RowIcon"), l.Size("RowIcon").y,
                             art.C("text_light"));
    Engine::GameObject& caption = art.Widget("Caption", o, {0.5f, 0.0f}, l, "RowCaption");
    art.Term("CaptionText", caption, term, l.Font("RowCaption"), art.C("text_light"));
    return r;
}

// A flag on a pole whose cloth the rainbow widget tints.
void BuildRainbowFlag(MenuArt& art, const ScreenLayout& l, Engine::GameObject& icon) {
    const FlagIconParts flag =
        BuildFlagIcon(art, icon, l, "RewardsPole", "RewardsCloth", "flag_cloth");
    // The rainbow widget needs an image to tint. When the flag comes without a cloth image, a flat
    // box is put on the cloth to serve as one.
    Engine::Image* clothImage =
        flag.clothImage ? flag.clothImage : &art.Box(*flag.cloth, "cloud", Shape::Flat, 6.0f);
    // The flag lies on the rewards button, so it must not catch the presses meant for the button.
    clothImage->SetRaycastTarget(false);
    auto& rainbow = icon.AddComponent<RewardsRainbowFlagController>();
    rainbow.SetImage(clothImage);
    // The colour's tier number on the cloth, as on the flag meter's icons.
    Engine::GameObject& tier = art.Fill("RewardsTier", *flag.cloth, l, "RewardsTier");
    // The label starts empty and is handed to the rainbow widget, which shares the icon object
    // with the flag.
    rainbow.SetTierLabel(&MenuArt::Outlined(
        art.Label("TierText", tier, "", l.Font("RewardsTier"), art.C("text_light")), 0.4f));
}

void BuildTitle(MenuArt& art, const ScreenLayout& l, Engine::GameObject& content) {
    Engine::GameObject& logo = art.Widget("TitleLogo", content, {0.5f, 1.0f}, l, "TitleLogo");
    // The picture replaces the written title. Its aspect is preserved, so a logo widget of other
    // proportions does not stretch it.
    if (art.HasArt("title_logo")) {
        art.Picture(logo, "title_logo", art.C("gold")).SetPreserveAspect(true);
        return;
    }
    // The game's name is a name, not a text to translate.
    MenuArt::Outlined(art.Label("Title", logo, "Gorsefield", l.Font("TitleLogo"), art.C("gold")),
                      0.45f);
}

// A part of the best-drive panel, inset by the layout and spanning part of its width.
Engine::GameObject& PanelColumn(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel,
                                const char* name) {
    Engine::GameObject& o = art.Fill(name, panel, l, name);
    const Engine::Vector2 span = l.Pair(name, "span");
    // Fill insets the part on all sides; the anchors then narrow it to a share of the panel's
    // width. A span of 0 to 0.6 would cover the left 60 percent at full height.
    o.GetComponent<Engine::RectTransform>()->SetAnchors({span.x, 0.0f}, {span.y, 1.0f});
    return o;
}

// Returns only the number's label, since the caption and the unit do not change after this.
Engine::TextLabel& BuildBestDrive(MenuArt& art, const ScreenLayout& l,
                                  Engine::GameObject& content) {
    Engine::GameObject& panel =
        art.Widget("BestDrivePanel", content, {0.5f, 1.0f}, l, "BestDrivePanel");
    art.Box(panel, "panel", Shape::Panel);
    Engine::GameObject& caption = art.Fill("BestDriveCaption", panel, l, "BestDriveCaption");
    art.Term("BestDriveTitle", caption, MenuTerms::BEST_DRIVE, l.Font("BestDriveCaption"),
             art.C("button"));
    Engine::GameObject& number = PanelColumn(art, l, panel, "BestDriveNumber");
    // The "0" stands until MainMenuController::SetBest writes the real figure. The number is
    // aligned right and the unit left, so a longer number grows away from the unit.
    Engine::TextLabel& yards =
        MenuArt::Outlined(art.Label("LongestDriveYards", number, "0", l.Font("BestDriveNumber"),
                                    art.C("gold"), Align::MiddleRight),
                          0.35f);
    Engine::GameObject& unit = PanelColumn(art, l, panel, "BestDriveUnitBox");
    MenuArt::Outlined(art.Term("BestDriveUnit", unit, MenuTerms::YARDS, l.Font("BestDriveUnitBox"),
                               art.C("text_dark"), Align::MiddleLeft),
                      0.0f);
    return yards;
}

void BuildCoins(MenuArt& art, const ScreenLayout& l, Engine::GameObject& content) {
    BuildCoinPill(art, l, content, {0.0f, 1.0f}, "panel", Shape::Panel);
}

// Returns the button and also stores the tap-to-play label in the parts, because the controller
// animates that label's glow.
Engine::Button& BuildPlay(MenuArt& art, const ScreenLayout& l, Engine::GameObject& content,
                          MainMenuParts& parts) {
    // The whole middle of the screen starts the game; the buttons around it sit on top.
    Engine::GameObject& play = art.Fill("PlayButton", content);
    // Here the span is vertical, unlike in PanelColumn: x is the lower and y the upper edge as a
    // share of the content's height, while the width is always full.
    const Engine::Vector2 band = l.Pair("PlayButton", "span");
    play.GetComponent<Engine::RectTransform>()->SetAnchors({0.0f, band.x}, {1.0f, band.y});
    // Draws nothing, but gives the band a surface that can be pressed.
    play.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    Engine::GameObject& badge = art.Widget("PlayBadge", play, {0.5f, 0.5f}, l, "PlayBadge");
    art.Box(badge, "green_ok", Shape::Round, 10.0f);
    // Presses on the badge should land on the clear image of the whole band, not stop at the
    // badge.
    badge.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    art.Icon("PlayIcon", badge, "icon_play", "\u25B6", l.Position("PlayIcon"), l.Size("PlayIcon").y,
             art.C("text_light"));
    Engine::GameObject& tap = art.Widget("TapToPlay", play, {0.5f, 0.5f}, l, "TapToPlay");
    parts.tapToPlayText = &MenuArt::Outlined(art.Term("TapToPlayText", tap, MenuTerms::TAP_TO_PLAY,
                                                      l.Font("TapToPlay"), art.C("text_light")),
                                             0.35f);
    // Not a boxed button, so it takes its click here.
    auto& button = play.AddComponent<Engine::Button>();
    AddClickSound(play);
    auto& mark = play.AddComponent<FocusMark>();
    mark.SetColours(art.C("gold"), art.C("outline"));
    mark.SetUnder(&badge);
    // Return plays.
    button.SetDefaultFocus(true);
    return button;
}

void BuildRow(MenuArt& art, const ScreenLayout& l, Engine::GameObject& content,
              MainMenuParts& parts) {
    const float spacing = l.Number("Row", "spacing");
    // "right" is the x of the last button, and the first of the four stands three steps to its
    // left. With right at -60 and a spacing of 100, the shop is at -360, trophies at -260, rewards
    // at -160 and how-to at -60; the replays button goes one step further left, to -460.
    const float x0 = l.Number("Row", "right") - 3.0f * spacing;
    // Supplies the arguments that are the same for the whole row, leaving only what differs
    // between the buttons.
    const auto row = [&](const char* name, float x, const char* colour, const char* iconArt,
                         const char* symbol, const char* term) {
        return RowButton(art, l, content, name, x, colour, iconArt, symbol, term);
    };
    parts.shopButton =
        row("ShopButton", x0, "button", "icon_shop", "\u2302", MenuTerms::SHOP).button;
    parts.trophiesButton =
        row("TrophiesButton", x0 + spacing, "gold", "icon_trophy", "\u2605", MenuTerms::TROPHIES)
            .button;
    // Picture and symbol are both empty, so RowButton leaves the icon's place bare for the flag
    // built next. The whole result is kept because the icon is needed as well as the button.
    RowButtonParts rewards =
        row("RewardsButton", x0 + 2 * spacing, "button_alt", "", "", MenuTerms::REWARDS);
    BuildRainbowFlag(art, l, *rewards.icon);
    parts.rewardsButton = rewards.button;
    parts.howToButton =
        row("HowToButton", x0 + 3 * spacing, "green_ok", "icon_help", "?", MenuTerms::HOW_TO)
            .button;
    // Hidden while no replay service exists; it takes the start of the row.
    parts.everyplayButton =
        row("EveryplayButton", x0 - spacing, "red", "icon_replay", "\u21BB", MenuTerms::REPLAYS)
            .button;

    // A child of the trophies button, pinned to its top right corner, so it moves and hides
    // together with it.
    Engine::GameObject& alert = art.Widget("TrophyAlert", parts.trophiesButton->GetGameObject(),
                                           {1.0f, 1.0f}, l, "TrophyAlert");
    art.Box(alert, "red", Shape::Round, 7.0f);
    // Keeps the alert from catching presses aimed at the corner of the trophies button.
    alert.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    art.Label("Mark", alert, "!", l.Font("TrophyAlert"), art.C("text_light"));
    // CheckAlerts switches this object on and off as a whole, the mark included.
    parts.trophyAlert = &alert;
}

}  // namespace

// Builds the screen under the given layer and returns its controller, which lives on the screen's
// root object.
MainMenuController& BuildMainMenu(MenuArt& art, Engine::GameObject& layer) {
    ScreenParts s = MakeScreen(art, layer, "MainMenuController", {{0.0f, 60.0f}, 0.35f, 0.2f});
    Engine::GameObject& content = *s.content;
    MainMenuParts parts;

    const ScreenLayout& l = art.Layout(kLayout);

    BuildTitle(art, l, content);
    parts.longestDriveYards = &BuildBestDrive(art, l, content);
    // Built before the coins, the settings button and the bottom row, so that those lie over the
    // band and get their own presses. Built after them, it could cover them and start the game
    // instead.
    parts.playButton = &BuildPlay(art, l, content, parts);
    BuildCoins(art, l, content);
    Engine::Button& settings =
        art.MakeButton("SettingsButton", content, {1.0f, 1.0f}, l.Position("SettingsButton"),
                       l.Size("SettingsButton"), "button_alt", Shape::Round);
    art.Icon("Icon", settings.GetGameObject(), "icon_settings", "\u2699",
             l.Position("SettingsIcon"), l.Size("SettingsIcon").y, art.C("text_light"));
    parts.settingsButton = &settings;
    BuildRow(art, l, content, parts);
    BuildProgressNotice(art, *s.root, content);

    // The controller is added to the root, not to the content. The parts struct is a local that
    // ends with this function; SetParts copies each pointer into the controller's weak references.
    auto& menu = s.root->AddComponent<MainMenuController>();
    menu.SetMenuAnimator(s.animator);
    menu.SetParts(parts);
    // The way out on the desktop, asked from here with the back key.
    BuildQuitDialog(art, layer);
    // Like the quit dialog, this gets the layer and not the menu's content, and is built after the
    // menu.
    BuildConsentDialog(art, layer);
    return menu;
}

}  // namespace Gorsefield
