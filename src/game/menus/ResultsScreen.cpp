#include <string>

#include "engine/localization/LocalizedTerm.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/LoadingRotate.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTerms.h"
#include "game/menus/ResultsMenuController.h"

namespace Gorsefield {

namespace {

using Align = Engine::TextLabel::Alignment;
using Shape = MenuArt::Shape;

// The card and its buttons are laid out on a stage of the reference resolution, centred on the
// screen, so they keep together and in the middle at any window shape. From the stage's
// bottom: the button row, a band for the no-connection notice, then the card, whose title
// ribbon ends just under the top edge.
constexpr Engine::Vector2 kStageSize{1920.0f, 1080.0f};
constexpr Engine::Vector2 kPanelSize{1020.0f, 680.0f};
constexpr float kPanelY = 120.0f;      // centre above the stage's middle: spans 320..1000
constexpr float kButtonRowY = 114.0f;  // centre above the stage's bottom: spans 24..204
constexpr float kNoticeY = 262.0f;     // in the band between the buttons and the card
constexpr float kButtonGap = 30.0f;
constexpr Engine::Vector2 kHomeSize{190.0f, 160.0f};
constexpr Engine::Vector2 kReplaySize{500.0f, 180.0f};
constexpr Engine::Vector2 kAdSize{300.0f, 160.0f};
// The row is centred as a whole: home, hit again, double coins from left to right.
constexpr float kRowLeft = -(kHomeSize.x + kReplaySize.x + kAdSize.x + 2.0f * kButtonGap) / 2.0f;
constexpr float kHomeX = kRowLeft + kHomeSize.x / 2.0f;
constexpr float kReplayX = kRowLeft + kHomeSize.x + kButtonGap + kReplaySize.x / 2.0f;
constexpr float kAdX = kReplayX + kReplaySize.x / 2.0f + kButtonGap + kAdSize.x / 2.0f;

Engine::Image& FlatImage(Engine::GameObject& o, Engine::Color color) {
    auto& image = o.AddComponent<Engine::Image>();
    image.SetColor(color);
    image.SetRaycastTarget(false);
    return image;
}

// Boxes that only decorate must not take the taps meant for what lies beneath.
void Decor(Engine::GameObject& o) {
    if (auto* image = o.GetComponent<Engine::Image>()) image->SetRaycastTarget(false);
}

Engine::TextLabel& Outlined(Engine::TextLabel& label, float width) {
    label.GetMaterial().SetFloat("_OutlineWidth", width);
    return label;
}

// A widget spanning part of its parent's width: anchors from `left` to `right` (shares of the
// width) over the whole height.
Engine::GameObject& Column(MenuArt& art, const std::string& name, Engine::GameObject& parent,
                           float left, float right) {
    Engine::GameObject& o = art.Fill(name, parent);
    o.GetComponent<Engine::RectTransform>()->SetAnchors({left, 0.0f}, {right, 1.0f});
    return o;
}

void BuildTitle(MenuArt& art, Engine::GameObject& panel) {
    Engine::GameObject& ribbon =
        art.Widget("TitleRibbon", panel, {0.5f, 1.0f}, {0.0f, 0.0f}, {700.0f, 150.0f});
    art.Box(ribbon, "button", Shape::Ribbon);
    Decor(ribbon);
    Engine::GameObject& text = art.Fill("TitleText", ribbon, {90.0f, 24.0f}, {-90.0f, -16.0f});
    art.Term("Title", text, MenuTerms::RESULTS_TITLE, 64.0f, art.C("text_light"));
}

// The drive's distance, large, with its unit; the best drive on a strip beneath.
void BuildDistance(MenuArt& art, Engine::GameObject& panel, ResultsMenuParts& parts) {
    Engine::GameObject& caption =
        art.Widget("DistanceCaption", panel, {0.5f, 1.0f}, {0.0f, -100.0f}, {700.0f, 56.0f});
    art.Term("DistanceTitle", caption, MenuTerms::RESULTS_DISTANCE, 40.0f, art.C("button"));

    Engine::GameObject& row =
        art.Widget("DistanceRow", panel, {0.5f, 1.0f}, {0.0f, -205.0f}, {900.0f, 140.0f});
    Engine::GameObject& number = Column(art, "DistanceNumber", row, 0.0f, 0.64f);
    parts.distanceText = &Outlined(
        art.Label("DistanceText", number, "0", 140.0f, art.C("gold"), Align::MiddleRight), 0.4f);
    Engine::GameObject& unit = Column(art, "DistanceUnit", row, 0.66f, 1.0f);
    Engine::GameObject& unitText = art.Fill("DistanceUnitText", unit, {0.0f, 0.0f}, {0.0f, -36.0f});
    Outlined(art.Term("DistanceUnitLabel", unitText, MenuTerms::YARDS, 60.0f, art.C("text_dark"),
                      Align::MiddleLeft),
             0.0f);

    Engine::GameObject& best =
        art.Widget("BestDriveStrip", panel, {0.5f, 1.0f}, {0.0f, -305.0f}, {620.0f, 72.0f});
    FlatImage(best, art.C("panel_shade"));
    Engine::GameObject& bestCaption = Column(art, "BestCaption", best, 0.04f, 0.56f);
    Outlined(art.Term("BestTitle", bestCaption, MenuTerms::RESULTS_BEST_DRIVE, 38.0f,
                      art.C("text_dark"), Align::MiddleLeft),
             0.0f);
    Engine::GameObject& bestNumber = Column(art, "BestNumber", best, 0.56f, 0.8f);
    parts.bestText = &Outlined(
        art.Label("BestText", bestNumber, "0", 46.0f, art.C("button_alt"), Align::MiddleRight),
        0.3f);
    Engine::GameObject& bestUnit = Column(art, "BestUnit", best, 0.82f, 0.98f);
    Outlined(art.Term("BestUnitLabel", bestUnit, MenuTerms::YARDS, 32.0f, art.C("text_dark"),
                      Align::MiddleLeft),
             0.0f);
}

// One line of the coins card: a coin, its caption and the number at the right.
Engine::TextLabel& CoinRow(MenuArt& art, Engine::GameObject& card, const std::string& name, float y,
                           const char* term, float size, Engine::Color numberColour) {
    Engine::GameObject& row =
        art.Widget(name, card, {0.5f, 1.0f}, {0.0f, y}, {820.0f, size * 1.5f});
    art.Icon("CoinIcon", row, "icon_coin", "\u25CF", {-370.0f, 0.0f}, size * 1.1f, art.C("gold"));
    Engine::GameObject& caption = Column(art, "Caption", row, 0.11f, 0.7f);
    Outlined(
        art.Term("CaptionText", caption, term, size * 0.8f, art.C("text_dark"), Align::MiddleLeft),
        0.0f);
    Engine::GameObject& number = Column(art, "Number", row, 0.6f, 0.98f);
    return Outlined(art.Label("NumberText", number, "0", size, numberColour, Align::MiddleRight),
                    0.35f);
}

void BuildCoins(MenuArt& art, Engine::GameObject& panel, ResultsMenuParts& parts) {
    Engine::GameObject& card =
        art.Widget("CoinsCard", panel, {0.5f, 0.0f}, {0.0f, 165.0f}, {880.0f, 290.0f});
    art.Box(card, "cloud", Shape::Card);
    Decor(card);

    // The two parts read as plain dark figures; the total is the gold one.
    parts.coinDistanceText =
        &Outlined(CoinRow(art, card, "CoinsDistanceRow", -56.0f, MenuTerms::RESULTS_COINS_DISTANCE,
                          50.0f, art.C("text_dark")),
                  0.0f);
    parts.coinFlagText =
        &Outlined(CoinRow(art, card, "CoinsFlagRow", -122.0f, MenuTerms::RESULTS_COINS_FLAG, 50.0f,
                          art.C("text_dark")),
                  0.0f);
    Engine::GameObject& rule =
        art.Widget("CoinsRule", card, {0.5f, 1.0f}, {0.0f, -168.0f}, {800.0f, 6.0f});
    FlatImage(rule, art.C("panel_shade"));
    parts.coinTotalText = &CoinRow(art, card, "CoinsTotalRow", -222.0f,
                                   MenuTerms::RESULTS_COINS_TOTAL, 72.0f, art.C("gold"));
    Outlined(*parts.coinTotalText, 0.45f);

    // The bonus doubles the total alone, so its badge sits by the total.
    Engine::GameObject& badge =
        art.Widget("DoubleCoinsActive", card, {1.0f, 0.0f}, {-330.0f, 68.0f}, {118.0f, 84.0f});
    art.Box(badge, "red", Shape::Round, 7.0f);
    Decor(badge);
    Outlined(art.Label("DoubleCoinsText", badge, "\u00D72", 54.0f, art.C("text_light")), 0.4f);
    parts.doubleCoinsActive = &badge;
}

// A row of the screen's buttons below the card: home, hit again, double coins.
void BuildButtons(MenuArt& art, Engine::GameObject& stage, ResultsMenuParts& parts) {
    Engine::Button& home =
        art.MakeButton("MenuButton", stage, {0.5f, 0.0f}, {kHomeX, kButtonRowY}, kHomeSize,
                       "button_alt", Shape::Square, SoundName::SFX_UI_BUTTON_DECLINE);
    art.Icon("Icon", home.GetGameObject(), "icon_home", "\u2302", {0.0f, 22.0f}, 96.0f,
             art.C("text_light"));
    Engine::GameObject& homeCaption =
        art.Widget("Caption", home.GetGameObject(), {0.5f, 0.0f}, {0.0f, 38.0f}, {180.0f, 50.0f});
    art.Term("CaptionText", homeCaption, MenuTerms::RESULTS_HOME, 32.0f, art.C("text_light"));
    parts.menuButton = &home;

    Engine::Button& replay =
        art.MakeButton("ReplayButton", stage, {0.5f, 0.0f}, {kReplayX, kButtonRowY}, kReplaySize,
                       "green_ok", Shape::Wide);
    // Return hits again; the rewards panel's close button takes over while it is up.
    replay.SetDefaultFocus(true);
    art.Icon("Icon", replay.GetGameObject(), "icon_replay", "\u21BB", {-170.0f, 6.0f}, 110.0f,
             art.C("text_light"));
    Engine::GameObject& replayText =
        art.Fill("Text", replay.GetGameObject(), {120.0f, 20.0f}, {-24.0f, -12.0f});
    Outlined(art.Term("HitAgainText", replayText, MenuTerms::RESULTS_HIT_AGAIN, 62.0f,
                      art.C("text_light")),
             0.4f);
    parts.replayButton = &replay;

    Engine::Button& ad = art.MakeButton("AdButton", stage, {0.5f, 0.0f}, {kAdX, kButtonRowY},
                                        kAdSize, "button", Shape::Wide);
    Engine::GameObject& adObject = ad.GetGameObject();
    art.Icon("Icon", adObject, "icon_video_ad", "\u25B6", {-88.0f, 8.0f}, 96.0f,
             art.C("text_light"));
    Engine::GameObject& adText = art.Fill("Text", adObject, {100.0f, 22.0f}, {-14.0f, -14.0f});
    Engine::TextLabel& adLabel = art.Term(
        "DoubleCoinsText", adText, MenuTerms::RESULTS_DOUBLE_COINS, 36.0f, art.C("text_light"));
    adLabel.SetWrap(true);
    adLabel.SetLineSpacing(0.95f);
    // Over the video icon while an ad is fetched.
    Engine::GameObject& loader = art.Icon("AdLoader", adObject, "icon_loading", "\u21BB",
                                          {-88.0f, 8.0f}, 96.0f, art.C("text_light"));
    loader.AddComponent<LoadingRotate>().RotateSpeed = -240.0f;
    loader.SetActive(false);
    parts.adLoader = &loader;
    parts.adButton = &ad;

    // The notice rises over the ad button into the band below the card, so it hides neither
    // the buttons nor the coins.
    Engine::GameObject& notice =
        art.Widget("AdsNoConnection", stage, {0.5f, 0.0f}, {kAdX, kNoticeY}, {410.0f, 80.0f});
    art.Box(notice, "red", Shape::Flat, 7.0f);
    Decor(notice);
    Engine::GameObject& noticeFace = art.Fill("Inner", notice, {13.0f, 13.0f}, {-13.0f, -13.0f});
    FlatImage(noticeFace, art.C("panel"));
    Engine::GameObject& noticeText = art.Fill("Text", noticeFace, {6.0f, 0.0f}, {-6.0f, 0.0f});
    Outlined(art.Term("NoConnectionText", noticeText, MenuTerms::RESULTS_NO_CONNECTION, 34.0f,
                      art.C("red")),
             0.0f)
        .SetWrap(false);
    notice.SetActive(false);
    parts.adsNoConnection = &notice;
}

// The share button at the card's top-right corner, with a mark for each store's platform.
void BuildShare(MenuArt& art, Engine::GameObject& panel, ResultsMenuParts& parts) {
    Engine::Button& share = art.MakeButton("EveryplayButton", panel, {1.0f, 1.0f}, {-84.0f, -92.0f},
                                           {124.0f, 124.0f}, "red", Shape::Round);
    Engine::GameObject& o = share.GetGameObject();
    art.Icon("Icon", o, "icon_share", "\u21AA", {0.0f, 6.0f}, 80.0f, art.C("text_light"));
    // Simple marks: an apple-like dot and a play triangle, each in a corner badge.
    Engine::GameObject& apple =
        art.Widget("AppleShareIcon", o, {1.0f, 0.0f}, {-10.0f, 10.0f}, {48.0f, 48.0f});
    art.Box(apple, "outline", Shape::Round, 4.0f);
    Decor(apple);
    art.Label("Mark", apple, "\u25CF", 30.0f, art.C("text_light"));
    Engine::GameObject& google =
        art.Widget("GoogleShareIcon", o, {1.0f, 0.0f}, {-10.0f, 10.0f}, {48.0f, 48.0f});
    art.Box(google, "green_ok", Shape::Round, 4.0f);
    Decor(google);
    art.Label("Mark", google, "\u25B6", 26.0f, art.C("text_light"));
    Engine::GameObject& caption =
        art.Widget("Caption", o, {0.5f, 0.0f}, {0.0f, -28.0f}, {200.0f, 44.0f});
    art.Term("CaptionText", caption, MenuTerms::RESULTS_SHARE, 30.0f, art.C("red"));
    parts.everyplayButton = &share;
    parts.appleShareIcon = &apple;
    parts.googleShareIcon = &google;
}

// A flag on its pole in rainbow cloth.
void RainbowFlag(MenuArt& art, Engine::GameObject& icon) {
    Engine::GameObject& pole =
        art.Widget("Pole", icon, {0.5f, 0.5f}, {-56.0f, -6.0f}, {20.0f, 180.0f});
    Engine::GameObject& cloth =
        art.Widget("Cloth", icon, {0.5f, 0.5f}, {12.0f, 38.0f}, {136.0f, 86.0f});
    if (art.HasArt("flag_pole") && art.HasArt("flag_cloth_rainbow")) {
        pole.AddComponent<Engine::Image>(art.Art("flag_pole")).SetRaycastTarget(false);
        cloth.AddComponent<Engine::Image>(art.Art("flag_cloth_rainbow")).SetRaycastTarget(false);
    } else {
        FlatImage(pole, art.C("outline"));
        static const char* kBands[] = {"red", "button", "gold", "green_ok", "button_alt"};
        for (int i = 0; i < 5; ++i) {
            Engine::GameObject& band = art.Fill("Band" + std::to_string(i + 1), cloth);
            band.GetComponent<Engine::RectTransform>()->SetAnchors(
                {0.0f, 1.0f - 0.2f * static_cast<float>(i + 1)},
                {1.0f, 1.0f - 0.2f * static_cast<float>(i)});
            FlatImage(band, art.C(kBands[i]));
        }
    }
}

Engine::GameObject& PictureIcon(MenuArt& art, Engine::GameObject& parent, const std::string& name,
                                const std::string& picture, const std::string& symbol,
                                Engine::Vector2 size) {
    if (!art.HasArt(picture))
        return art.Icon(name, parent, "", symbol, {0.0f, 0.0f}, size.y, art.C("gold"));
    Engine::GameObject& o = art.Widget(name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    auto& image = o.AddComponent<Engine::Image>(art.Art(picture));
    image.SetPreserveAspect(true);
    image.SetRaycastTarget(false);
    return o;
}

// The panel that announces the bonus a shared replay won: its own animator opens it over the
// screen and the close button sends it away.
void BuildRewardsPanel(MenuArt& art, Engine::GameObject& content, ResultsMenuParts& parts) {
    ScreenParts s = MakeScreen(art, content, "RewardsPanel", {{0.0f, -60.0f}, 0.3f, 0.2f});
    parts.rewardsAnimator = s.animator;
    Engine::GameObject& dim = art.Fill("Backdrop", *s.content);
    dim.AddComponent<Engine::Image>().SetColor(art.C("outline").WithAlpha(0.6f));

    Engine::GameObject& panel =
        art.Widget("Panel", *s.content, {0.5f, 0.5f}, {0.0f, -30.0f}, {900.0f, 660.0f});
    art.Box(panel, "panel", Shape::Panel, 10.0f);
    Engine::GameObject& ribbon =
        art.Widget("TitleRibbon", panel, {0.5f, 1.0f}, {0.0f, 0.0f}, {800.0f, 150.0f});
    art.Box(ribbon, "button_alt", Shape::Ribbon);
    Decor(ribbon);
    Engine::GameObject& title = art.Fill("TitleText", ribbon, {90.0f, 24.0f}, {-90.0f, -16.0f});
    art.Term("Title", title, MenuTerms::RESULTS_REWARD_TITLE, 58.0f, art.C("text_light"))
        .SetWrap(false);

    Engine::GameObject& badge =
        art.Widget("RewardBadge", panel, {0.5f, 1.0f}, {0.0f, -232.0f}, {250.0f, 250.0f});
    art.Box(badge, "gold", Shape::Round, 10.0f);
    Decor(badge);
    Engine::GameObject& rainbow =
        art.Widget("RainbowIcon", badge, {0.5f, 0.5f}, {0.0f, 0.0f}, {180.0f, 180.0f});
    RainbowFlag(art, rainbow);
    Engine::GameObject& mascot =
        PictureIcon(art, badge, "MascotIcon", "cart_body", "\u263A", {220.0f, 142.0f});
    Engine::GameObject& coins =
        art.Widget("CoinsIcon", badge, {0.5f, 0.5f}, {0.0f, 0.0f}, {200.0f, 180.0f});
    art.Icon("Coin", coins, "icon_coin", "\u25CF", {-10.0f, 10.0f}, 140.0f, art.C("gold"));
    Outlined(
        art.Label("Times",
                  art.Widget("TimesTwo", coins, {1.0f, 0.0f}, {-40.0f, 30.0f}, {110.0f, 80.0f}),
                  "\u00D72", 70.0f, art.C("red")),
        0.45f);
    parts.rewardIcons = {{RewardTypes::rainbow, &rainbow},
                         {RewardTypes::mascot, &mascot},
                         {RewardTypes::coins, &coins}};
    for (const RewardIcon& icon : parts.rewardIcons)
        icon.Icon->SetActive(false);

    Engine::GameObject& line =
        art.Widget("RewardsDescription", panel, {0.5f, 0.0f}, {0.0f, 238.0f}, {800.0f, 120.0f});
    Engine::TextLabel& description =
        art.Paragraph("RewardsDescriptionText", line, MenuTerms::REWARDS_COINS_DESCRIPTION, 40.0f);
    description.SetBold(true);
    parts.rewardsDescription = description.GetGameObject().GetComponent<Engine::LocalizedTerm>();

    Engine::Button& close =
        art.MakeButton("CloseRewardsButton", panel, {0.5f, 0.0f}, {0.0f, 88.0f}, {400.0f, 130.0f},
                       "green_ok", Shape::Wide, SoundName::SFX_UI_BUTTON_DECLINE);
    Outlined(art.Term("CloseText", close.GetGameObject(), MenuTerms::RESULTS_REWARD_CLOSE, 56.0f,
                      art.C("text_light")),
             0.4f);
    close.SetDefaultFocus(true);
    parts.closeRewardsButton = &close;
}

}  // namespace

ResultsMenuParts BuildResultsParts(MenuArt& art, Engine::GameObject& content) {
    ResultsMenuParts parts;
    // A light dim: the course and the ball's rest stay visible behind the card.
    Engine::GameObject& dim = art.Fill("Backdrop", content);
    dim.AddComponent<Engine::Image>().SetColor(art.C("outline").WithAlpha(0.35f));

    Engine::GameObject& stage =
        art.Widget("Stage", content, {0.5f, 0.5f}, {0.0f, 0.0f}, kStageSize);
    Engine::GameObject& panel =
        art.Widget("Panel", stage, {0.5f, 0.5f}, {0.0f, kPanelY}, kPanelSize);
    art.Box(panel, "panel", Shape::Panel, 10.0f);
    BuildTitle(art, panel);
    BuildDistance(art, panel, parts);
    BuildCoins(art, panel, parts);
    BuildShare(art, panel, parts);
    BuildButtons(art, stage, parts);
    BuildRewardsPanel(art, content, parts);
    return parts;
}

ResultsMenuController& BuildResultsMenu(MenuArt& art, Engine::GameObject& layer) {
    ScreenParts s = MakeScreen(art, layer, "ResultsMenuController", {{0.0f, -80.0f}, 0.35f, 0.2f});
    const ResultsMenuParts parts = BuildResultsParts(art, *s.content);
    auto& menu = s.root->AddComponent<ResultsMenuController>();
    menu.SetMenuAnimator(s.animator);
    menu.SetParts(parts);
    return menu;
}

}  // namespace Gorsefield
