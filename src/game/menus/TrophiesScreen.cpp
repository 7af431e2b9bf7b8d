/*
 * Builds the trophies screen from the art kit and its named layout: the list frame, one template
 * row, the reward panel and the menu controller that joins them. BuildRow creates the row's
 * widgets and returns pointers to them, which the row's controller keeps and redirects in each
 * copy. Names, descriptions and numbers are left empty or as placeholders here, because the row
 * controller fills them for each trophy.
 */
#include "game/menus/TrophiesScreen.h"

#include "engine/localization/LocalizationParams.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/ui/Image.h"
#include "game/menus/ListScreen.h"
#include "game/menus/MenuTerms.h"
#include "game/menus/RewardCoinsPanel.h"
#include "game/menus/TrophyMenuController.h"

namespace Gorsefield {

namespace {

using Align = Engine::TextLabel::Alignment;
using Shape = MenuArt::Shape;

constexpr const char* kLayout = "trophies";

// An icon is either an image on the object itself or a text label on its "Symbol" child. Returning
// the common base lets the row tint both alike; null means neither was found.
Engine::Graphic* IconGraphic(Engine::GameObject& icon) {
    if (auto* image = icon.GetComponent<Engine::Image>()) return image;
    Engine::Transform* symbol = icon.GetTransform().Find("Symbol");
    return symbol ? symbol->GetGameObject().GetComponent<Engine::TextLabel>() : nullptr;
}

TrophyRowParts BuildRow(MenuArt& art, const ScreenLayout& l, Engine::GameObject& row) {
    TrophyRowParts parts;
    Engine::GameObject& plaque =
        art.Widget("TrophyPlaque", row, {0.0f, 0.5f}, l.Position("Plaque"), l.Size("Plaque"));
    parts.trophyPlaque = &art.Box(plaque, "cloud", Shape::Round, 7.0f);
    // The image is used unchecked, so the box made above must have put one on the plaque.
    plaque.GetComponent<Engine::Image>()->SetRaycastTarget(false);
    Engine::GameObject& icon =
        art.Icon("TrophyIcon", plaque, "icon_trophy", "\u2605", l.Position("TrophyIcon"),
                 l.Size("TrophyIcon").y, art.C("text_light"));
    parts.trophyIcon = IconGraphic(icon);

    Engine::GameObject& name = RowFromLeft(art, row, l, "TrophyName");
    Engine::TextLabel& nameText =
        MenuArt::Outlined(art.Term("TrophyNameText", name, "", l.Font("TrophyName"),
                                   art.C("text_light"), Align::MiddleLeft),
                          0.4f);
    nameText.SetWrap(false);
    // The row changes the name through this component by setting a term, not by writing text into
    // the label.
    parts.trophyName = nameText.GetGameObject().GetComponent<Engine::LocalizedTerm>();

    Engine::GameObject& description = RowFromLeft(art, row, l, "Description", "TrophyDescription");
    Engine::TextLabel& descriptionText =
        MenuArt::Outlined(art.Term("TrophyDescriptionText", description, "", l.Font("Description"),
                                   art.C("text_dark"), Align::MiddleLeft),
                          0.3f);
    // The darkened tier colour stays readable on the darker of the two greens.
    descriptionText.GetMaterial().SetColor(MenuArt::kOutlineColor, art.C("row_even"));
    descriptionText.SetWrap(false);
    parts.descriptionText = &descriptionText;
    parts.trophyDescription = descriptionText.GetGameObject().GetComponent<Engine::LocalizedTerm>();
    // Sits on the same object as the description's term and supplies the TARGET value that the row
    // sets for each tier.
    parts.locParams = &descriptionText.GetGameObject().AddComponent<Engine::LocalizationParams>();

    Engine::GameObject& bar =
        art.Widget("ProgressBar", row, {1.0f, 0.5f}, l.Position("Bar"), l.Size("Bar"));
    art.Flat(bar, art.C("outline"));
    Engine::GameObject& fill = art.Fill("TrophyProgress", bar, l, "BarFill");
    Engine::Image& fillImage = art.Flat(fill, art.C("gold"));
    // A filled image draws only a part of itself: at an amount of 0.25, a quarter of the bar's
    // width. The row sets that amount from the tier's progress.
    fillImage.SetType(Engine::Image::Type::Filled);
    fillImage.SetFillMethod(Engine::FillMethod::Horizontal);
    fillImage.SetFillAmount(0.0f);
    parts.trophyProgress = &fillImage;
    parts.progressText = &MenuArt::Outlined(
        art.Label("ProgressText", bar, "0 / 0", l.Font("Bar"), art.C("text_light")), 0.45f);

    Engine::Button& claim =
        art.MakeButton("ClaimButton", row, {1.0f, 0.5f}, l.Position("ClaimButton"),
                       l.Size("ClaimButton"), "green_ok", Shape::Wide);
    art.Icon("Coin", claim.GetGameObject(), "icon_coin", "\u25CF", l.Position("ClaimCoin"),
             l.Size("ClaimCoin").y, art.C("gold"));
    // Coin and amount are both children of the button, so showing or hiding the button takes them
    // with it.
    Engine::GameObject& amount =
        art.Widget("RewardAmount", claim.GetGameObject(), {0.5f, 0.5f}, l, "ClaimAmount");
    parts.rewardAmount =
        &MenuArt::Outlined(art.Label("RewardAmountText", amount, "0", l.Font("ClaimAmount"),
                                     art.C("text_light"), Align::MiddleLeft),
                           0.4f);
    parts.claimButton = &claim;
    // Hidden until a row has a reward to offer; EnableReward shows it again.
    claim.GetGameObject().SetActive(false);
    return parts;
}

}  // namespace

// The row is finished before it becomes the template, and the menu controller is added last
// because it needs the list, the animator and the panel's widgets.
TrophyMenuController& BuildTrophiesMenu(MenuArt& art, Engine::GameObject& layer) {
    const ScreenLayout& l = art.Layout(kLayout);
    ListScreenParts list =
        BuildListFrame(art, layer, "TrophyController", MenuTerms::TROPHIES_TITLE, l);
    Engine::GameObject& templateRow = BuildRowTemplate(art, list, l);
    auto& row = templateRow.AddComponent<TrophyDisplayController>();
    // The row's Init tints this image with the alternating row colour.
    row.SetBackground(templateRow.GetComponent<Engine::Image>());
    row.SetParts(BuildRow(art, l, templateRow));
    // Set after the parts, since a copy finds its own widgets by mapping the references it takes
    // from this row.
    list.list->SetTemplate(&templateRow, l.Size("Row").y, l.Number("Row", "spacing"));

    const RewardCoinsPanelParts panel =
        BuildRewardCoinsPanel(art, l, *list.screen.content, MenuTerms::TROPHY_REWARD_TITLE);
    auto& menu = list.screen.root->AddComponent<TrophyMenuController>();
    menu.SetMenuAnimator(list.screen.animator);
    menu.SetBackButton(list.dialog.backButton);
    // The values go by position, so their order must match the fields of TrophyMenuParts.
    menu.SetParts({list.list, panel.animator, panel.closeButton, panel.amount});
    return menu;
}

}  // namespace Gorsefield
