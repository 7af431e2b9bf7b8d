/*
 * Assembles menu screens from MenuArt widgets and connects them to their controllers. MakeScreen
 * supplies the animated shell, MakeDialog fills its content with the common sub-menu frame, and
 * the two builders at the end add a controller to the root and hand it the animator. The parts
 * structs carry plain pointers from one step to the next; the objects themselves hang under the
 * layer passed in.
 */
#include <algorithm>

#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/core/MenuController.h"
#include "game/core/SubMenuController.h"
#include "game/menus/LoadingRotate.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTerms.h"

namespace Gorsefield {

using Shape = MenuArt::Shape;

// The animator sits on the root, outside the content, so it stays on an active object while the
// content is switched off.
ScreenParts MakeScreen(MenuArt& art, Engine::GameObject& layer, const std::string& name,
                       const ScreenMotion& motion) {
    ScreenParts s;
    s.root = &art.Fill(name, layer);
    s.animator = &s.root->AddComponent<Engine::Animator>(ScreenAnimatorController(motion));
    s.content = &art.Fill(kScreenContent, *s.root);
    s.content->AddComponent<Engine::CanvasGroup>().alpha = 0.0f;
    // Off until the animator opens it, so a screen never flashes or takes taps before then.
    s.content->SetActive(false);
    return s;
}

// Fills an existing content object and returns the panel for the caller's own widgets. The back
// button is only created here; the caller has to pass it to a controller.
DialogParts MakeDialog(MenuArt& art, Engine::GameObject& content, const std::string& titleTerm,
                       Engine::Vector2 size) {
    Engine::GameObject& dim = art.Fill("Backdrop", content);
    // Dimming the world also catches the taps meant for what lies under the dialog.
    dim.AddComponent<Engine::Image>().SetColor(art.C("outline").WithAlpha(0.55f));

    DialogParts d;
    d.panel = &art.Widget("Panel", content, {0.5f, 0.5f}, {0.0f, -30.0f}, size);
    art.Box(*d.panel, "panel", Shape::Panel, 10.0f);

    // Centred on the panel's top edge, so half of its 150 height stands above the panel. The width
    // leaves 180 free on each side: a panel 1100 wide gets a ribbon of 740, and from 1180 upwards
    // it stays at 820. The back button reaches 158 in from the left, which fits in that margin. A
    // panel must be wider than 360 for the ribbon to have any width.
    Engine::GameObject& title = art.Widget("TitleRibbon", *d.panel, {0.5f, 1.0f}, {0.0f, 0.0f},
                                           {std::min(820.0f, size.x - 360.0f), 150.0f});
    art.Box(title, "button", Shape::Ribbon);
    Engine::GameObject& titleText = art.Fill("TitleText", title, {90.0f, 24.0f}, {-90.0f, -16.0f});
    art.Term("Title", titleText, titleTerm, 64.0f, art.C("text_light"));

    Engine::Button& back =
        art.MakeButton("BackButton", *d.panel, {0.0f, 1.0f}, {96.0f, -100.0f}, {124.0f, 124.0f},
                       "button_alt", Shape::Round, SoundName::SFX_UI_BUTTON_DECLINE);
    art.Icon("BackIcon", back.GetGameObject(), "icon_back", "\u25C0", {0.0f, 4.0f}, 84.0f,
             art.C("text_light"));
    // A dialog's first key press goes back.
    back.SetDefaultFocus(true);
    d.backButton = &back;
    return d;
}

// Uses the default motion and returns the controller with its type, animator and back button
// already set.
SubMenuController& BuildPlaceholderMenu(MenuArt& art, Engine::GameObject& layer,
                                        const std::string& name, MenuTypes type,
                                        const PlaceholderLook& look) {
    ScreenParts s = MakeScreen(art, layer, name, {});
    DialogParts d = MakeDialog(art, *s.content, look.titleTerm, {1100.0f, 700.0f});

    Engine::GameObject& badge =
        art.Widget("Badge", *d.panel, {0.5f, 0.5f}, {0.0f, 50.0f}, {270.0f, 270.0f});
    art.Box(badge, look.colour, Shape::Round, 10.0f);
    // Box puts an image on the badge whether or not the art is drawn, so this lookup finds one.
    // With the framed fallback it is the outer frame, and the inner images already ignore taps.
    badge.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Engine::GameObject& icon = art.Icon("Icon", badge, look.iconArt, look.iconSymbol, {0.0f, 6.0f},
                                        170.0f, art.C("text_light"));
    // Turns the icon's own object, so the badge behind it stays still.
    if (look.spinner) icon.AddComponent<LoadingRotate>().RotateSpeed = -120.0f;

    Engine::GameObject& line =
        art.Widget("ComingSoon", *d.panel, {0.5f, 0.0f}, {0.0f, 120.0f}, {900.0f, 100.0f});
    art.Term("ComingSoonText", line, MenuTerms::COMING_SOON, 56.0f, art.C("button"));

    // Goes on the root because the content starts inactive.
    auto& menu = s.root->AddComponent<SubMenuController>();
    menu.MenuType = type;
    menu.SetMenuAnimator(s.animator);
    menu.SetBackButton(d.backButton);
    return menu;
}

// Has no dialog and no back button: the content stays an empty object, and the controller gets
// just its type and animator.
MenuController& BuildFanfareOverlay(MenuArt& art, Engine::GameObject& layer) {
    ScreenParts s = MakeScreen(art, layer, "FanfareMenu", {{0.0f, 0.0f}, 0.2f, 0.2f});
    auto& menu = s.root->AddComponent<MenuController>();
    menu.MenuType = MenuTypes::Fanfare;
    menu.SetMenuAnimator(s.animator);
    return menu;
}

}  // namespace Gorsefield
