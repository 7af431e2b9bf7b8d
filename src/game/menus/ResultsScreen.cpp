/*
 * Builds the results menu as a tree of widgets: a card with the drive's distance, the best drive
 * and the coins, a share button on the card, a row of three buttons below it and a reward panel
 * over the screen. BuildResultsMenu makes the animated screen, lets BuildResultsParts fill its
 * content, and then hands the screen's animator and the gathered parts to the controller. Places,
 * sizes and fonts are looked up by name in one layout, while colours come from MenuArt. Builders
 * that create something the controller needs store a pointer in the shared ResultsMenuParts, so a
 * new dynamic label has to be entered there too.
 */
#include <string>

#include "engine/localization/LocalizedTerm.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/FlagIcon.h"
#include "game/menus/LoadingRotate.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTerms.h"
#include "game/menus/ResultsMenuController.h"
#include "game/menus/RewardCoinsPanel.h"
#include "game/menus/RewardsRainbowFlagController.h"

namespace Gorsefield {

namespace {

using Align = Engine::TextLabel::Alignment;
using Shape = MenuArt::Shape;

// BuildResultsParts fetches this layout once and passes it down, so the names used by the
// builders, and by the shared rewards frame, are looked up in it.
constexpr const char* kLayout = "results";

// Boxes that only decorate must not take the taps meant for what lies beneath.
void Decor(Engine::GameObject& o) {
    // The image is looked up at the moment of the call and an object without one is skipped
    // silently, so Decor has to come after the step that gives the object its image.
    if (auto* image = o.GetComponent<Engine::Image>()) image->SetRaycastTarget(false);
}

// Returns a label reference so that calls can be nested: the address can be stored in the parts,
// or another setter chained on, as the no-connection text does with SetWrap.
Engine::TextLabel& Outlined(Engine::TextLabel& label, float width) {
    return MenuArt::Outlined(label, width);
}

// Takes no parts, unlike the builders below, because the title is fixed once built and the
// controller gets no pointer to it.
void BuildTitle(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel) {
    Engine::GameObject& ribbon = art.Widget("TitleRibbon", panel, {0.5f, 1.0f}, l, "TitleRibbon");
    art.Box(ribbon, "button", Shape::Ribbon);
    Decor(ribbon);
    Engine::GameObject& text = art.Fill("TitleText", ribbon, l, "TitleText");
    art.Term("Title", text, MenuTerms::RESULTS_TITLE, l.Font("TitleText"), art.C("text_light"));
}

// The drive's distance, large, with its unit; the best drive on a strip beneath.
void BuildDistance(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel,
                   ResultsMenuParts& parts) {
    Engine::GameObject& caption =
        art.Widget("DistanceCaption", panel, {0.5f, 1.0f}, l, "DistanceCaption");
    // The stored pointer is the term component, not the label. The chain goes from the label to
    // its object and back to a component, so it relies on art.Term putting both on the same
    // object.
    parts.distanceCaption = art.Term("DistanceTitle", caption, MenuTerms::RESULTS_DISTANCE,
                                     l.Font("DistanceCaption"), art.C("button"))
                                .GetGameObject()
                                .GetComponent<Engine::LocalizedTerm>();

    Engine::GameObject& row = art.Widget("DistanceRow", panel, {0.5f, 1.0f}, l, "DistanceRow");
    Engine::GameObject& number = art.Column("DistanceNumber", row, l, "DistanceNumber");
    // Starts at "0" until the holder of the parts writes a distance. Right alignment keeps the
    // last digit in place beside the unit, so 7 and 250 differ only in how far they reach to the
    // left.
    parts.distanceText = &Outlined(art.Label("DistanceText", number, "0", l.Font("DistanceNumber"),
                                             art.C("gold"), Align::MiddleRight),
                                   0.4f);
    Engine::GameObject& unit = art.Column("DistanceUnit", row, l, "DistanceUnit");
    Engine::GameObject& unitText = art.Fill("DistanceUnitText", unit, l, "DistanceUnitText");
    // The unit is aligned left, towards the number before it, and its outline width is set to
    // zero, unlike the 0.4 of the number.
    Outlined(art.Term("DistanceUnitLabel", unitText, MenuTerms::YARDS, l.Font("DistanceUnitText"),
                      art.C("text_dark"), Align::MiddleLeft),
             0.0f);

    Engine::GameObject& best =
        art.Widget("BestDriveStrip", panel, {0.5f, 1.0f}, l, "BestDriveStrip");
    art.Flat(best, art.C("panel_shade"));
    Engine::GameObject& bestCaption = art.Column("BestCaption", best, l, "BestCaption");
    Outlined(art.Term("BestTitle", bestCaption, MenuTerms::RESULTS_BEST_DRIVE,
                      l.Font("BestCaption"), art.C("text_dark"), Align::MiddleLeft),
             0.0f);
    Engine::GameObject& bestNumber = art.Column("BestNumber", best, l, "BestNumber");
    // Only the number is kept in the parts; the strip's caption and unit stay as built.
    parts.bestText = &Outlined(art.Label("BestText", bestNumber, "0", l.Font("BestNumber"),
                                         art.C("button_alt"), Align::MiddleRight),
                               0.3f);
    Engine::GameObject& bestUnit = art.Column("BestUnit", best, l, "BestUnit");
    Outlined(art.Term("BestUnitLabel", bestUnit, MenuTerms::YARDS, l.Font("BestUnit"),
                      art.C("text_dark"), Align::MiddleLeft),
             0.0f);
}

// One line of the coins card: a coin, its caption and the number at the right.
Engine::TextLabel& CoinRow(MenuArt& art, const ScreenLayout& l, Engine::GameObject& card,
                           const char* name, const char* term, Engine::Color numberColour) {
    // The row's name is also its layout key, giving the font size here and the height on the card
    // below. The rest scales from the font: at size 40 the row is 60 high, the coin 44 and the
    // caption 32.
    const float size = l.Font(name);
    // Width, coin position and both columns come from entries shared by all three rows, so the
    // rows line up and differ only in y and font size.
    Engine::GameObject& row = art.Widget(name, card, {0.5f, 1.0f}, {0.0f, l.Number(name, "y")},
                                         {l.Number("CoinRow", "width"), size * 1.5f});
    art.Icon("CoinIcon", row, "icon_coin", "\u25CF", {l.Number("CoinRow", "iconX"), 0.0f},
             size * 1.1f, art.C("gold"));
    Engine::GameObject& caption = art.Column("Caption", row, l, "CoinCaption");
    Outlined(
        art.Term("CaptionText", caption, term, size * 0.8f, art.C("text_dark"), Align::MiddleLeft),
        0.0f);
    Engine::GameObject& number = art.Column("Number", row, l, "CoinNumber");
    // This outline is only a starting value: BuildCoins sets its own width on each of the three
    // labels it gets back.
    return Outlined(art.Label("NumberText", number, "0", size, numberColour, Align::MiddleRight),
                    0.35f);
}

// Makes three rows through CoinRow and keeps the number label that each returns. The numbers read
// "0" until the holder of the parts fills them in.
void BuildCoins(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel,
                ResultsMenuParts& parts) {
    Engine::GameObject& card = art.Widget("CoinsCard", panel, {0.5f, 0.0f}, l, "CoinsCard");
    art.Box(card, "cloud", Shape::Card);
    Decor(card);

    // The two parts read as plain dark figures; the total is the gold one.
    parts.coinDistanceText =
        &Outlined(CoinRow(art, l, card, "CoinsDistanceRow", MenuTerms::RESULTS_COINS_DISTANCE,
                          art.C("text_dark")),
                  0.0f);
    parts.coinFlagText = &Outlined(
        CoinRow(art, l, card, "CoinsFlagRow", MenuTerms::RESULTS_COINS_FLAG, art.C("text_dark")),
        0.0f);
    Engine::GameObject& rule = art.Widget("CoinsRule", card, {0.5f, 1.0f}, l, "CoinsRule");
    art.Flat(rule, art.C("panel_shade"));
    parts.coinTotalText =
        &CoinRow(art, l, card, "CoinsTotalRow", MenuTerms::RESULTS_COINS_TOTAL, art.C("gold"));
    // Raises the 0.35 set by CoinRow to 0.45, where the two parts above were brought down to 0.
    Outlined(*parts.coinTotalText, 0.45f);

    // The bonus doubles the total alone, so its badge sits by the total.
    Engine::GameObject& badge =
        art.Widget("DoubleCoinsActive", card, {1.0f, 0.0f}, l, "DoubleCoinsActive");
    art.Box(badge, "red", Shape::Round, 7.0f);
    Decor(badge);
    Outlined(art.Label("DoubleCoinsText", badge, "\u00D72", l.Font("DoubleCoinsActive"),
                       art.C("text_light")),
             0.4f);
    // The badge stays active as built, unlike the ad loader and the notice, which are switched off
    // on creation. Showing it only when the bonus applies is left to the holder of the parts.
    parts.doubleCoinsActive = &badge;
}

// A row of the screen's buttons below the card, centred as a whole: home, hit again, double
// coins from left to right.
void BuildButtons(MenuArt& art, const ScreenLayout& l, Engine::GameObject& stage,
                  ResultsMenuParts& parts) {
    // All three sizes are read before any button is made, because each position depends on the
    // width of the whole row.
    const Engine::Vector2 homeSize = l.Size("MenuButton");
    const Engine::Vector2 replaySize = l.Size("ReplayButton");
    const Engine::Vector2 adSize = l.Size("AdButton");
    const float gap = l.Number("ButtonRow", "gap");
    const float y = l.Number("ButtonRow", "y");
    // The x values are button centres measured from the middle of the stage. With widths 100, 300
    // and 200 and a gap of 20 the row is 640 wide, so left is -320 and the centres fall at -270,
    // -50 and 220; the ad button then ends at 320, level with the other side. A fourth button
    // would need its width and one more gap in this sum.
    const float left = -(homeSize.x + replaySize.x + adSize.x + 2.0f * gap) / 2.0f;
    const float homeX = left + homeSize.x / 2.0f;
    const float replayX = left + homeSize.x + gap + replaySize.x / 2.0f;
    const float adX = replayX + replaySize.x / 2.0f + gap + adSize.x / 2.0f;

    Engine::Button& home =
        art.MakeButton("MenuButton", stage, {0.5f, 0.0f}, {homeX, y}, homeSize, "button_alt",
                       Shape::Square, SoundName::SFX_UI_BUTTON_DECLINE);
    art.Icon("Icon", home.GetGameObject(), "icon_home", "\u2302", l.Position("MenuIcon"),
             l.Size("MenuIcon").y, art.C("text_light"));
    Engine::GameObject& homeCaption =
        art.Widget("Caption", home.GetGameObject(), {0.5f, 0.0f}, l, "MenuCaption");
    art.Term("CaptionText", homeCaption, MenuTerms::RESULTS_HOME, l.Font("MenuCaption"),
             art.C("text_light"));
    parts.menuButton = &home;

    Engine::Button& replay = art.MakeButton("ReplayButton", stage, {0.5f, 0.0f}, {replayX, y},
                                            replaySize, "green_ok", Shape::Wide);
    // Return hits again; the rewards panel's close button takes over while it is up.
    replay.SetDefaultFocus(true);
    art.Icon("Icon", replay.GetGameObject(), "icon_replay", "\u21BB", l.Position("ReplayIcon"),
             l.Size("ReplayIcon").y, art.C("text_light"));
    Engine::GameObject& replayText = art.Fill("Text", replay.GetGameObject(), l, "ReplayText");
    Outlined(art.Term("HitAgainText", replayText, MenuTerms::RESULTS_HIT_AGAIN,
                      l.Font("ReplayText"), art.C("text_light")),
             0.4f);
    parts.replayButton = &replay;

    Engine::Button& ad =
        art.MakeButton("AdButton", stage, {0.5f, 0.0f}, {adX, y}, adSize, "button", Shape::Wide);
    Engine::GameObject& adObject = ad.GetGameObject();
    art.Icon("Icon", adObject, "icon_video_ad", "\u25B6", l.Position("AdIcon"), l.Size("AdIcon").y,
             art.C("text_light"));
    Engine::GameObject& adText = art.Fill("Text", adObject, l, "AdText");
    Engine::TextLabel& adLabel =
        art.Term("DoubleCoinsText", adText, MenuTerms::RESULTS_DOUBLE_COINS, l.Font("AdText"),
                 art.C("text_light"));
    // This caption may run over several lines, which is why its line spacing comes from the
    // layout; the notice further down turns wrapping off instead.
    adLabel.SetWrap(true);
    adLabel.SetLineSpacing(l.Number("AdText", "lineSpacing"));
    // Over the video icon while an ad is fetched.
    Engine::GameObject& loader =
        art.Icon("AdLoader", adObject, "icon_loading", "\u21BB", l.Position("AdIcon"),
                 l.Size("AdIcon").y, art.C("text_light"));
    loader.AddComponent<LoadingRotate>().RotateSpeed = -240.0f;
    // Hidden at first, since no ad is being fetched yet. It takes its place and size from the same
    // "AdIcon" entry as the video icon, so one change in the layout moves both.
    loader.SetActive(false);
    parts.adLoader = &loader;
    parts.adButton = &ad;

    // The notice rises over the ad button into the band below the card, so it hides neither
    // the buttons nor the coins.
    Engine::GameObject& notice =
        art.Widget("AdsNoConnection", stage, {0.5f, 0.0f}, {adX, l.Number("AdsNoConnection", "y")},
                   l.Size("AdsNoConnection"));
    // The notice uses adX and not an x of its own, so it stays centred over the ad button when a
    // button width or the gap changes. The red box shows only in the margin that the inner face
    // leaves uncovered, which forms its border.
    art.Box(notice, "red", Shape::Flat, 7.0f);
    Decor(notice);
    Engine::GameObject& noticeFace = art.Fill("Inner", notice, l, "NoConnectionInner");
    art.Flat(noticeFace, art.C("panel"));
    Engine::GameObject& noticeText = art.Fill("Text", noticeFace, l, "NoConnectionText");
    Outlined(art.Term("NoConnectionText", noticeText, MenuTerms::RESULTS_NO_CONNECTION,
                      l.Font("NoConnectionText"), art.C("red")),
             0.0f)
        .SetWrap(false);
    // Switching off the outer object hides the face and the text with it, so the one pointer kept
    // below is enough to show or hide the whole notice.
    notice.SetActive(false);
    parts.adsNoConnection = &notice;
}

// The share button at the card's top-right corner, with a mark for each store's platform.
void BuildShare(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel,
                ResultsMenuParts& parts) {
    Engine::Button& share =
        art.MakeButton("EveryplayButton", panel, {1.0f, 1.0f}, l.Position("EveryplayButton"),
                       l.Size("EveryplayButton"), "red", Shape::Round);
    Engine::GameObject& o = share.GetGameObject();
    art.Icon("Icon", o, "icon_share", "\u21AA", l.Position("ShareIcon"), l.Size("ShareIcon").y,
             art.C("text_light"));
    // Simple marks: an apple-like dot and a play triangle, each in a corner badge.
    const auto mark = [&](const char* name, const char* colour, const char* symbol,
                          const char* key) -> Engine::GameObject& {
        // Both marks are placed by the same "ShareMark" entry and therefore land on the same spot.
        // Both are also active as built, so the holder of the parts has to leave only the fitting
        // one visible.
        Engine::GameObject& badge = art.Widget(name, o, {1.0f, 0.0f}, l, "ShareMark");
        art.Box(badge, colour, Shape::Round, 4.0f);
        Decor(badge);
        art.Label("Mark", badge, symbol, l.Font(key), art.C("text_light"));
        return badge;
    };
    Engine::GameObject& apple = mark("AppleShareIcon", "outline", "\u25CF", "AppleMark");
    Engine::GameObject& google = mark("GoogleShareIcon", "green_ok", "\u25B6", "GoogleMark");
    Engine::GameObject& caption = art.Widget("Caption", o, {0.5f, 0.0f}, l, "ShareCaption");
    art.Term("CaptionText", caption, MenuTerms::RESULTS_SHARE, l.Font("ShareCaption"),
             art.C("red"));
    parts.everyplayButton = &share;
    parts.appleShareIcon = &apple;
    parts.googleShareIcon = &google;
}

// A flag on its pole in rainbow cloth. A rainbow flag pays whichever tier it shows when holed,
// so its cloth runs through the tiers' numbers, as a rainbow flag on the meter does.
void RainbowFlag(MenuArt& art, const ScreenLayout& l, Engine::GameObject& icon) {
    const FlagIconParts flag =
        BuildFlagIcon(art, icon, l, "RainbowPole", "RainbowCloth", "flag_cloth_rainbow");
    // With no picture for the cloth, flat bands stand in for it. The colours are listed from top
    // to bottom.
    if (!flag.clothImage) {
        static const char* kBands[] = {"red", "button", "gold", "green_ok", "button_alt"};
        // The count has to match kBands, and the 0.2 below is one fifth of the cloth; another
        // colour means changing all three together.
        for (int i = 0; i < 5; ++i) {
            Engine::GameObject& band = art.Fill("Band" + std::to_string(i + 1), *flag.cloth);
            // Anchors are fractions of the cloth's height, with 1 at the top. Band 0 spans 0.8 to
            // 1.0 and band 4 spans 0.0 to 0.2, so the bands fill the cloth without gaps at any
            // size.
            band.GetComponent<Engine::RectTransform>()->SetAnchors(
                {0.0f, 1.0f - 0.2f * static_cast<float>(i + 1)},
                {1.0f, 1.0f - 0.2f * static_cast<float>(i)});
            art.Flat(band, art.C(kBands[i]));
        }
    }
    // The cloth keeps its bands; only the number changes.
    Engine::GameObject& tier = art.Fill("RainbowTier", *flag.cloth, l, "RainbowTier");
    // SetImage is not called, so the controller has no image to tint and changes just the number.
    // The label starts empty because the controller writes it on its first step.
    icon.AddComponent<RewardsRainbowFlagController>().SetTierLabel(&Outlined(
        art.Label("TierText", tier, "", l.Font("RainbowTier"), art.C("text_light")), 0.4f));
}

Engine::GameObject& PictureIcon(MenuArt& art, Engine::GameObject& parent, const std::string& name,
                                const std::string& picture, const std::string& symbol,
                                Engine::Vector2 size) {
    // The caller's size counts in full only when the picture exists. Without it the symbol is
    // drawn instead, and just the height is used, as its size.
    if (!art.HasArt(picture))
        return art.Icon(name, parent, "", symbol, {0.0f, 0.0f}, size.y, art.C("gold"));
    Engine::GameObject& o = art.Widget(name, parent, {0.5f, 0.5f}, {0.0f, 0.0f}, size);
    art.Picture(o, picture, art.C("gold")).SetPreserveAspect(true);
    return o;
}

// The panel that announces the bonus a shared replay won: its own animator opens it over the
// screen and the close button sends it away.
void BuildRewardsPanel(MenuArt& art, const ScreenLayout& l, Engine::GameObject& content,
                       ResultsMenuParts& parts) {
    // The frame hangs on the screen's content and not on the card, so it is independent of the
    // stage. Its own entries, such as "RewardsPanel" and "CloseRewardsButton", must be present in
    // this screen's layout.
    const RewardsPanelFrame frame =
        BuildRewardsPanelFrame(art, l, content, MenuTerms::RESULTS_REWARD_TITLE);
    // This animator moves the rewards panel alone; the one for the whole screen reaches the
    // controller through SetMenuAnimator.
    parts.rewardsAnimator = frame.screen.animator;
    parts.closeRewardsButton = frame.closeButton;
    Engine::GameObject& panel = *frame.panel;

    Engine::GameObject& badge = art.Widget("RewardBadge", panel, {0.5f, 1.0f}, l, "RewardBadge");
    art.Box(badge, "gold", Shape::Round, 10.0f);
    Decor(badge);
    Engine::GameObject& rainbow = art.Widget("RainbowIcon", badge, {0.5f, 0.5f}, l, "RainbowIcon");
    RainbowFlag(art, l, rainbow);
    Engine::GameObject& mascot =
        PictureIcon(art, badge, "MascotIcon", "cart_body", "\u263A", l.Size("MascotIcon"));
    // An empty holder for the coin and its multiplier, so that switching this one object shows or
    // hides both.
    Engine::GameObject& coins = art.Widget("CoinsIcon", badge, {0.5f, 0.5f}, l, "CoinsIcon");
    art.Icon("Coin", coins, "icon_coin", "\u25CF", l.Position("CoinsIconCoin"),
             l.Size("CoinsIconCoin").y, art.C("gold"));
    Outlined(art.Label("Times", art.Widget("TimesTwo", coins, {1.0f, 0.0f}, l, "TimesTwo"),
                       "\u00D72", l.Font("TimesTwo"), art.C("red")),
             0.45f);
    // Ties each reward type to its icon in the badge. A new type needs an entry here, or it has no
    // icon to be found by and the loop below does not hide it.
    parts.rewardIcons = {{RewardTypes::rainbow, &rainbow},
                         {RewardTypes::mascot, &mascot},
                         {RewardTypes::coins, &coins}};
    // The icons share the middle of the badge, so all start hidden and the one for the reward won
    // can be shown alone.
    for (const RewardIcon& icon : parts.rewardIcons)
        icon.Icon->SetActive(false);

    Engine::GameObject& line =
        art.Widget("RewardsDescription", panel, {0.5f, 0.0f}, l, "RewardsDescription");
    Engine::TextLabel& description =
        art.Paragraph("RewardsDescriptionText", line, MenuTerms::REWARDS_COINS_DESCRIPTION,
                      l.Font("RewardsDescription"));
    description.SetBold(true);
    // The text starts as the coins' description. Keeping the term component lets its holder switch
    // to another reward's text.
    parts.rewardsDescription = description.GetGameObject().GetComponent<Engine::LocalizedTerm>();
}

}  // namespace

// Fills the given content and returns pointers into it. The parts own none of the widgets, so they
// are good only as long as the objects under content exist.
ResultsMenuParts BuildResultsParts(MenuArt& art, Engine::GameObject& content) {
    const ScreenLayout& l = art.Layout(kLayout);
    ResultsMenuParts parts;
    // A light dim: the course and the ball's rest stay visible behind the card.
    Engine::GameObject& dim = art.Fill("Backdrop", content);
    dim.AddComponent<Engine::Image>().SetColor(art.C("outline").WithAlpha(0.35f));

    // Card and buttons both hang on this centred stage of fixed size, so they keep their distance
    // from each other whatever the size of the content.
    Engine::GameObject& stage =
        art.Widget("Stage", content, {0.5f, 0.5f}, {0.0f, 0.0f}, l.Size("Stage"));
    Engine::GameObject& panel = art.Widget("Panel", stage, {0.5f, 0.5f}, l, "Panel");
    art.Box(panel, "panel", Shape::Panel, 10.0f);
    BuildTitle(art, l, panel);
    BuildDistance(art, l, panel, parts);
    BuildCoins(art, l, panel, parts);
    BuildShare(art, l, panel, parts);
    BuildButtons(art, l, stage, parts);
    BuildRewardsPanel(art, l, content, parts);
    return parts;
}

ResultsMenuController& BuildResultsMenu(MenuArt& art, Engine::GameObject& layer) {
    ScreenParts s = MakeScreen(art, layer, "ResultsMenuController", {{0.0f, -80.0f}, 0.35f, 0.2f});
    const ResultsMenuParts parts = BuildResultsParts(art, *s.content);
    // Added after the widgets are built and then given the animator and the parts; until both
    // calls have run the controller has nothing to work on.
    auto& menu = s.root->AddComponent<ResultsMenuController>();
    menu.SetMenuAnimator(s.animator);
    menu.SetParts(parts);
    return menu;
}

}  // namespace Gorsefield
