/*
 * Builds the widgets of the daily rewards screen and hands them to a DailyRewardsController.
 * BuildHeader makes the strip with the month and the days left, BuildTileTemplate makes the one
 * tile that the controller copies, and the reward panel comes from its own builder. Each step
 * fills part of a DailyRewardsParts, which SetParts takes at the end. The month, the numbers and
 * the coins hold placeholders here, because their real values depend on the date the controller
 * fetches.
 */
#include "game/menus/DailyRewardsScreen.h"

#include "engine/localization/LocalizedTerm.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/DailyRewardsController.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTerms.h"
#include "game/menus/RewardCoinsPanel.h"

namespace Gorsefield {

namespace {

using Align = Engine::TextLabel::Alignment;
using Shape = MenuArt::Shape;

constexpr const char* kLayout = "daily_rewards";

// The month's name at the left of the strip under the title, the days left at its right.
void BuildHeader(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel,
                 DailyRewardsParts& parts) {
    Engine::GameObject& strip = art.Widget("MonthStrip", panel, {0.5f, 1.0f}, l, "MonthStrip");
    art.Flat(strip, art.C("panel_shade"));
    Engine::GameObject& month = art.Column("MonthName", strip, l, "MonthName");
    Engine::TextLabel& name =
        MenuArt::Outlined(art.Term("MonthNameText", month, "", l.Font("MonthName"), art.C("button"),
                                   Align::MiddleLeft),
                          0.3f);
    // The label starts with an empty term; PopulateCalendar sets the month through this component,
    // so the name goes through localization instead of being written as plain text.
    parts.monthName = name.GetGameObject().GetComponent<Engine::LocalizedTerm>();

    Engine::GameObject& caption = art.Column("DaysLeftCaption", strip, l, "DaysLeftCaption");
    MenuArt::Outlined(art.Term("DaysLeftCaptionText", caption, MenuTerms::DAILY_DAYS_LEFT,
                               l.Font("DaysLeftCaption"), art.C("text_dark"), Align::MiddleRight),
                      0.0f);
    Engine::GameObject& number = art.Column("DaysLeft", strip, l, "DaysLeft");
    parts.daysLeft = &MenuArt::Outlined(
        art.Label("DaysLeftText", number, "0", l.Font("DaysLeft"), art.C("text_light")), 0.45f);
}

// The tile every day is copied from: the whole tile is its claim button; the day number at the
// top, the coins at the bottom, and a tick over it once claimed.
DailyRewardObject& BuildTileTemplate(MenuArt& art, const ScreenLayout& l,
                                     Engine::GameObject& days) {
    // The anchor and position given here do not decide where the copies go: the controller sets
    // each copy's anchors, pivot, size and position from its grid.
    Engine::Button& button = art.MakeButton("DailyRewardTemplate", days, {0.0f, 1.0f}, {0.0f, 0.0f},
                                            l.Size("Tile"), "cloud", Shape::Square);
    Engine::GameObject& tile = button.GetGameObject();
    // Locked and claimed days stay readable; the tint only dims them a little.
    button.Colors().disabled = {0.86f, 0.86f, 0.86f, 1.0f};
    DailyRewardTileParts parts;
    parts.claimButton = &button;
    // The frame is the button's own image, so tinting a tile colours its whole background.
    parts.frame = tile.GetComponent<Engine::Image>();

    Engine::GameObject& day = art.Widget("DayNumber", tile, {0.5f, 1.0f}, l, "TileDay");
    parts.dayText = &MenuArt::Outlined(
        art.Label("DayText", day, "1", l.Font("TileDay"), art.C("text_light")), 0.45f);
    art.Icon("Coin", tile, "icon_coin", "\u25CF", l.Position("TileCoin"), l.Size("TileCoin").y,
             art.C("gold"));
    Engine::GameObject& coins = art.Widget("RewardAmount", tile, {0.5f, 0.0f}, l, "TileCoins");
    parts.rewardText = &MenuArt::Outlined(
        art.Label("RewardText", coins, "0", l.Font("TileCoins"), art.C("text_dark")), 0.0f);

    Engine::GameObject& claimed = art.Widget("Claimed", tile, {0.5f, 0.5f}, l, "TileClaimed");
    art.Box(claimed, "green_ok", Shape::Round, 6.0f);
    // The mark must not catch pointer events over the tile's button. The result is used unchecked,
    // so art.Box has to leave an Image on the object.
    claimed.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    MenuArt::Outlined(
        art.Label("Tick", claimed, "\u2714", l.Font("TileClaimed"), art.C("text_light")), 0.3f);
    // Hidden until SetClaimed(true) shows it.
    claimed.SetActive(false);
    parts.claimedTransform = &claimed;

    auto& object = tile.AddComponent<DailyRewardObject>();
    // The interval comes from the layout and takes effect the next time SetDay picks a colour;
    // with 5, the days 5, 10, 15 and so on turn yellow.
    object.SetBonusDay(static_cast<int>(l.Number("Grid", "bonusDay")));
    object.SetParts(parts);
    return object;
}

}  // namespace

DailyRewardsController& BuildDailyRewardsMenu(MenuArt& art, Engine::GameObject& layer) {
    const ScreenLayout& l = art.Layout(kLayout);
    ScreenParts s = MakeScreen(art, layer, "DailyRewardsController", {});
    DialogParts d = MakeDialog(art, *s.content, MenuTerms::REWARDS_TITLE, l.Size("Panel"));

    DailyRewardsParts parts;
    BuildHeader(art, l, *d.panel, parts);
    Engine::GameObject& days = art.Widget("DaysParent", *d.panel, {0.5f, 1.0f}, l, "Days");
    // The template sits in the same container as its copies; SetParts deactivates it so that it
    // does not show among them.
    parts.dailyRewardTemplate = &BuildTileTemplate(art, l, days);
    parts.daysParent = &days;

    const RewardCoinsPanelParts panel =
        BuildRewardCoinsPanel(art, l, *s.content, MenuTerms::DAILY_REWARD_TITLE);
    parts.rewardsAnimator = panel.animator;
    parts.rewardParent = panel.content;
    parts.rewardAmount = panel.amount;
    parts.closeRewardsButton = panel.closeButton;

    auto& menu = s.root->AddComponent<DailyRewardsController>();
    menu.SetMenuAnimator(s.animator);
    menu.SetBackButton(d.backButton);
    // The grid uses the same "Tile" size as the template. It has to be set before the calendar is
    // first filled, because the controller places a copy once, when it is made.
    menu.SetGrid(
        {static_cast<int>(l.Number("Grid", "columns")), l.Size("Tile"), l.Pair("Grid", "gap")});
    menu.SetParts(parts);
    return menu;
}

}  // namespace Gorsefield
