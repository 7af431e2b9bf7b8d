/*
 * Builds a rewards panel as a screen of its own inside the content it is given.
 * BuildRewardsPanelFrame makes the parts common to such panels, and BuildRewardCoinsPanel calls it
 * first, then adds a coin and an amount to the frame's panel. Neither attaches a handler to the
 * close button or starts the animator; both are returned for the caller to connect.
 */
#include "game/menus/RewardCoinsPanel.h"

#include "engine/ui/Image.h"
#include "game/menus/MenuTerms.h"

namespace Gorsefield {

using Shape = MenuArt::Shape;

RewardsPanelFrame BuildRewardsPanelFrame(MenuArt& art, const ScreenLayout& l,
                                         Engine::GameObject& content, const char* titleTerm) {
    RewardsPanelFrame frame;
    frame.screen = MakeScreen(art, content, "RewardsPanel", {{0.0f, -60.0f}, 0.3f, 0.2f});
    Engine::GameObject& dim = art.Fill("Backdrop", *frame.screen.content);
    dim.AddComponent<Engine::Image>().SetColor(art.C("outline").WithAlpha(0.6f));

    Engine::GameObject& panel =
        art.Widget("Panel", *frame.screen.content, {0.5f, 0.5f}, l, "RewardsPanel");
    art.Box(panel, "panel", Shape::Panel, 10.0f);
    Engine::GameObject& ribbon = art.Widget("TitleRibbon", panel, {0.5f, 1.0f}, l, "RewardsRibbon");
    art.Box(ribbon, "button_alt", Shape::Ribbon);
    // The pointer is used unchecked, so this has to follow art.Box and relies on it having given
    // the ribbon an image.
    ribbon.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Engine::GameObject& title = art.Fill("TitleText", ribbon, l, "RewardsTitle");
    art.Term("Title", title, titleTerm, l.Font("RewardsTitle"), art.C("text_light")).SetWrap(false);
    frame.panel = &panel;

    Engine::Button& close = art.MakeButton(
        "CloseRewardsButton", panel, {0.5f, 0.0f}, l.Position("CloseRewardsButton"),
        l.Size("CloseRewardsButton"), "green_ok", Shape::Wide, SoundName::SFX_UI_BUTTON_DECLINE);
    MenuArt::Outlined(art.Term("CloseText", close.GetGameObject(), MenuTerms::RESULTS_REWARD_CLOSE,
                               l.Font("CloseRewardsButton"), art.C("text_light")),
                      0.4f);
    close.SetDefaultFocus(true);
    frame.closeButton = &close;
    return frame;
}

RewardCoinsPanelParts BuildRewardCoinsPanel(MenuArt& art, const ScreenLayout& l,
                                            Engine::GameObject& content, const char* titleTerm) {
    const RewardsPanelFrame frame = BuildRewardsPanelFrame(art, l, content, titleTerm);
    RewardCoinsPanelParts parts;
    // The frame is a local bundle of pointers; the widgets live on in the tree, so copying out the
    // ones callers need is enough.
    parts.animator = frame.screen.animator;
    parts.content = frame.screen.content;
    parts.closeButton = frame.closeButton;
    art.Icon("RewardCoin", *frame.panel, "icon_coin", "\u25CF", l.Position("RewardCoin"),
             l.Size("RewardCoin").y, art.C("gold"));
    Engine::GameObject& amount =
        art.Widget("RewardAmount", *frame.panel, {0.5f, 0.5f}, l, "RewardAmount");
    // Shows "0" until the caller writes the amount, which it should do before opening the panel.
    parts.amount = &MenuArt::Outlined(
        art.Label("RewardAmountText", amount, "0", l.Font("RewardAmount"), art.C("gold")), 0.4f);
    return parts;
}

}  // namespace Gorsefield
