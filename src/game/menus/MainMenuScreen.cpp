#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/audio/ButtonSound.h"
#include "game/menus/CoinAmountView.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTerms.h"
#include "game/menus/ProgressNotice.h"
#include "game/menus/QuitDialog.h"
#include "game/menus/RewardsRainbowFlagController.h"

namespace Gorsefield {

namespace {

using Align = Engine::TextLabel::Alignment;
using Shape = MenuArt::Shape;

constexpr Engine::Vector2 kRowButtonSize{250.0f, 210.0f};
constexpr float kRowSpacing = 290.0f;
constexpr float kRowRight = -175.0f;  // centre of the last button from the right edge
constexpr float kRowY = 150.0f;

struct RowButtonParts {
    Engine::Button* button = nullptr;
    Engine::GameObject* icon = nullptr;
};

// A square button of the bottom row: a picture over its caption. Without a picture or symbol
// the icon's place is left empty for the caller.
RowButtonParts RowButton(MenuArt& art, Engine::GameObject& parent, const std::string& name, float x,
                         const std::string& colour, const std::string& iconArt,
                         const std::string& symbol, const std::string& term) {
    RowButtonParts r;
    r.button = &art.MakeButton(name, parent, {1.0f, 0.0f}, {x, kRowY}, kRowButtonSize, colour,
                               Shape::Square);
    Engine::GameObject& o = r.button->GetGameObject();
    r.icon =
        symbol.empty() && iconArt.empty()
            ? &art.Widget("Icon", o, {0.5f, 0.5f}, {0.0f, 30.0f}, {120.0f, 120.0f})
            : &art.Icon("Icon", o, iconArt, symbol, {0.0f, 30.0f}, 120.0f, art.C("text_light"));
    Engine::GameObject& caption =
        art.Widget("Caption", o, {0.5f, 0.0f}, {0.0f, 48.0f}, {240.0f, 60.0f});
    art.Term("CaptionText", caption, term, 34.0f, art.C("text_light"));
    return r;
}

// A flag on a pole whose cloth the rainbow widget tints.
void BuildRainbowFlag(MenuArt& art, Engine::GameObject& icon) {
    Engine::GameObject& pole =
        art.Widget("Pole", icon, {0.5f, 0.5f}, {-38.0f, -4.0f}, {16.0f, 128.0f});
    Engine::GameObject& cloth =
        art.Widget("Cloth", icon, {0.5f, 0.5f}, {12.0f, 28.0f}, {100.0f, 64.0f});
    Engine::Image* clothImage = nullptr;
    if (art.HasArt("flag_cloth") && art.HasArt("flag_pole")) {
        pole.AddComponent<Engine::Image>(art.Art("flag_pole")).SetRaycastTarget(false);
        clothImage = &cloth.AddComponent<Engine::Image>(art.Art("flag_cloth"));
    } else {
        pole.AddComponent<Engine::Image>().SetColor(art.C("outline"));
        art.Box(cloth, "cloud", Shape::Flat, 6.0f);
        clothImage =
            cloth.GetTransform().Find("Face")->GetGameObject().GetComponent<Engine::Image>();
    }
    clothImage->SetRaycastTarget(false);
    icon.AddComponent<RewardsRainbowFlagController>().SetImage(clothImage);
}

void BuildTitle(MenuArt& art, Engine::GameObject& content) {
    Engine::GameObject& logo =
        art.Widget("TitleLogo", content, {0.5f, 1.0f}, {0.0f, -175.0f}, {900.0f, 310.0f});
    if (art.HasArt("title_logo")) {
        auto& image = logo.AddComponent<Engine::Image>(art.Art("title_logo"));
        image.SetPreserveAspect(true);
        image.SetRaycastTarget(false);
        return;
    }
    // The game's name is a name, not a text to translate.
    Engine::TextLabel& title = art.Label("Title", logo, "Gorsefield", 180.0f, art.C("gold"));
    title.GetMaterial().SetFloat("_OutlineWidth", 0.45f);
}

Engine::TextLabel& BuildBestDrive(MenuArt& art, Engine::GameObject& content) {
    Engine::GameObject& panel =
        art.Widget("BestDrivePanel", content, {0.5f, 1.0f}, {0.0f, -412.0f}, {500.0f, 132.0f});
    art.Box(panel, "panel", Shape::Panel);
    Engine::GameObject& caption =
        art.Fill("BestDriveCaption", panel, {24.0f, 76.0f}, {-24.0f, -10.0f});
    art.Term("BestDriveTitle", caption, MenuTerms::BEST_DRIVE, 36.0f, art.C("button"));
    Engine::GameObject& number =
        art.Fill("BestDriveNumber", panel, {24.0f, 14.0f}, {-6.0f, -56.0f});
    number.GetComponent<Engine::RectTransform>()->SetAnchors({0.0f, 0.0f}, {0.6f, 1.0f});
    Engine::TextLabel& yards =
        art.Label("LongestDriveYards", number, "0", 68.0f, art.C("gold"), Align::MiddleRight);
    yards.GetMaterial().SetFloat("_OutlineWidth", 0.35f);
    Engine::GameObject& unit = art.Fill("BestDriveUnitBox", panel, {8.0f, 14.0f}, {-24.0f, -56.0f});
    unit.GetComponent<Engine::RectTransform>()->SetAnchors({0.6f, 0.0f}, {1.0f, 1.0f});
    art.Term("BestDriveUnit", unit, MenuTerms::YARDS, 42.0f, art.C("text_dark"), Align::MiddleLeft)
        .GetMaterial()
        .SetFloat("_OutlineWidth", 0.0f);
    return yards;
}

void BuildCoins(MenuArt& art, Engine::GameObject& content) {
    Engine::GameObject& pill = art.Widget("CoinAmountView", content, {0.0f, 1.0f}, {40.0f, -36.0f},
                                          {400.0f, 120.0f}, {0.0f, 1.0f});
    art.Box(pill, "panel", Shape::Panel);
    art.Icon("CoinIcon", pill, "icon_coin", "\u25CF", {-128.0f, 2.0f}, 100.0f, art.C("gold"));
    Engine::GameObject& amount = art.Fill("CoinsAmountBox", pill, {130.0f, 10.0f}, {-28.0f, -6.0f});
    Engine::TextLabel& label =
        art.Label("CoinsAmount", amount, "0", 64.0f, art.C("gold"), Align::MiddleLeft);
    label.GetMaterial().SetFloat("_OutlineWidth", 0.35f);
    pill.AddComponent<CoinAmountView>().SetLabel(&label);
}

Engine::Button& BuildPlay(MenuArt& art, Engine::GameObject& content, MainMenuParts& parts) {
    // The whole middle of the screen starts the game; the buttons around it sit on top.
    Engine::GameObject& play = art.Fill("PlayButton", content);
    play.GetComponent<Engine::RectTransform>()->SetAnchors({0.0f, 0.26f}, {1.0f, 0.546f});
    play.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    Engine::GameObject& badge =
        art.Widget("PlayBadge", play, {0.5f, 0.5f}, {0.0f, 62.0f}, {176.0f, 176.0f});
    art.Box(badge, "green_ok", Shape::Round, 10.0f);
    badge.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    art.Icon("PlayIcon", badge, "icon_play", "\u25B6", {8.0f, 4.0f}, 110.0f, art.C("text_light"));
    Engine::GameObject& tap =
        art.Widget("TapToPlay", play, {0.5f, 0.5f}, {0.0f, -92.0f}, {1100.0f, 120.0f});
    parts.tapToPlayText =
        &art.Term("TapToPlayText", tap, MenuTerms::TAP_TO_PLAY, 88.0f, art.C("text_light"));
    parts.tapToPlayText->GetMaterial().SetFloat("_OutlineWidth", 0.35f);
    // Not a boxed button, so it takes its click here.
    auto& button = play.AddComponent<Engine::Button>();
    AddClickSound(play);
    // Return plays.
    button.SetDefaultFocus(true);
    return button;
}

void BuildRow(MenuArt& art, Engine::GameObject& content, MainMenuParts& parts) {
    // The row keeps to the right of the screen, clear of the golfer on the tee.
    const float x0 = kRowRight - 3.0f * kRowSpacing;
    parts.shopButton =
        RowButton(art, content, "ShopButton", x0, "button", "icon_shop", "\u2302", MenuTerms::SHOP)
            .button;
    parts.trophiesButton = RowButton(art, content, "TrophiesButton", x0 + kRowSpacing, "gold",
                                     "icon_trophy", "\u2605", MenuTerms::TROPHIES)
                               .button;
    RowButtonParts rewards = RowButton(art, content, "RewardsButton", x0 + 2 * kRowSpacing,
                                       "button_alt", "", "", MenuTerms::REWARDS);
    BuildRainbowFlag(art, *rewards.icon);
    parts.rewardsButton = rewards.button;
    parts.howToButton = RowButton(art, content, "HowToButton", x0 + 3 * kRowSpacing, "green_ok",
                                  "icon_help", "?", MenuTerms::HOW_TO)
                            .button;
    // Hidden while no replay service exists; it takes the start of the row.
    parts.everyplayButton = RowButton(art, content, "EveryplayButton", x0 - kRowSpacing, "red",
                                      "icon_replay", "\u21BB", MenuTerms::REPLAYS)
                                .button;

    Engine::GameObject& alert = art.Widget("TrophyAlert", parts.trophiesButton->GetGameObject(),
                                           {1.0f, 1.0f}, {-8.0f, -8.0f}, {80.0f, 80.0f});
    art.Box(alert, "red", Shape::Round, 7.0f);
    alert.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    art.Label("Mark", alert, "!", 58.0f, art.C("text_light"));
    parts.trophyAlert = &alert;
}

}  // namespace

MainMenuController& BuildMainMenu(MenuArt& art, Engine::GameObject& layer) {
    ScreenParts s = MakeScreen(art, layer, "MainMenuController", {{0.0f, 60.0f}, 0.35f, 0.2f});
    Engine::GameObject& content = *s.content;
    MainMenuParts parts;

    BuildTitle(art, content);
    parts.longestDriveYards = &BuildBestDrive(art, content);
    parts.playButton = &BuildPlay(art, content, parts);
    BuildCoins(art, content);
    Engine::Button& settings =
        art.MakeButton("SettingsButton", content, {1.0f, 1.0f}, {-106.0f, -100.0f},
                       {132.0f, 132.0f}, "button_alt", Shape::Round);
    art.Icon("Icon", settings.GetGameObject(), "icon_settings", "\u2699", {0.0f, 4.0f}, 96.0f,
             art.C("text_light"));
    parts.settingsButton = &settings;
    BuildRow(art, content, parts);
    BuildProgressNotice(art, *s.root, content);

    auto& menu = s.root->AddComponent<MainMenuController>();
    menu.SetMenuAnimator(s.animator);
    menu.SetParts(parts);
    // The way out on the desktop, asked from here with the back key.
    BuildQuitDialog(art, layer);
    return menu;
}

}  // namespace Gorsefield
