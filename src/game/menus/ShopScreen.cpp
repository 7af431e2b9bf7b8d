/*
 * Builds the shop's whole object tree in code and returns its controller. BuildShopMenu makes the
 * screen, the dialog and the tabs, then gives each page a sideways list with a single card in it,
 * which the list uses as the template for its rows. Each card builder gathers pointers to the
 * widgets it makes in a parts struct, and AttachRow hands that struct to the row controller placed
 * on the card. Positions, sizes and fonts come from the shop's layout and colours and sprites from
 * MenuArt, so moving a widget is mostly a layout change, while adding one also means adding a part
 * for its row.
 */
#include "game/menus/ShopScreen.h"

#include <string>

#include "engine/localization/LocalizationParams.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/render/Fill.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollView.h"
#include "game/menus/CoinPill.h"
#include "game/menus/MenuScreens.h"
#include "game/menus/MenuTerms.h"
#include "game/menus/ShopMenuController.h"
#include "game/menus/ShopTerms.h"

namespace Gorsefield {
namespace {

using Align = Engine::TextLabel::Alignment;
using Shape = MenuArt::Shape;

// The layout that every box name below, such as "Row" or "StatBar", is looked up in.
constexpr const char* kLayout = "shop";

// Boxes that only decorate must not take the taps meant for the card's buttons.
Engine::Image& Decor(Engine::Image& image) {
    image.SetRaycastTarget(false);
    // Returning the image lets a call wrap the expression that makes it.
    return image;
}

// Anchors run from {0, 0} at the bottom left to {1, 1} at the top right, so the pill hangs from
// the panel's top-right corner.
void BuildCoins(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel) {
    Engine::GameObject& pill =
        BuildCoinPill(art, l, panel, {1.0f, 1.0f}, "panel_shade", Shape::Round);
    // Relies on the pill carrying an Image on its own object, not on a child.
    Decor(*pill.GetComponent<Engine::Image>());
}

// One page: a view that scrolls sideways over its cards.
struct Page {
    // The outer container, which the controller receives through SetPages.
    Engine::GameObject* page = nullptr;
    // Sits on the view inside the page and receives the card template.
    ListView* list = nullptr;
    // Parent of the cards and the rect that the scroll view moves.
    Engine::GameObject* content = nullptr;
};

// Nests page, view and content: the view holds the clear image, the ScrollView and the ListView,
// and the content starts empty until a card builder puts its template there.
Page BuildPage(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel,
               const std::string& name) {
    Page p;
    p.page = &art.Fill(name, panel, l, "Page");
    Engine::GameObject& view = art.Fill("List", *p.page);
    // The view takes the drags that scroll it.
    view.AddComponent<Engine::Image>().SetColor(Engine::Color::Clear());
    p.content = &art.Fill("Content", view);
    auto& scroll = view.AddComponent<Engine::ScrollView>();
    scroll.horizontal = true;
    scroll.vertical = false;
    // The scroll view needs the content's rect, so the content has to exist by now.
    scroll.SetContent(p.content->GetComponent<Engine::RectTransform>());
    p.list = &view.AddComponent<ListView>();
    p.list->SetScroll(&scroll);
    p.list->SetHorizontal(true);
    return p;
}

// A card every row of a page is copied from, named `name` (its copies `name`1, 2...), and
// the backing its row tints.
struct Card {
    // The template object itself, parent of everything a card builder adds.
    Engine::GameObject* card = nullptr;
    // Kept apart from the parts struct because every kind of row takes it through SetBackground.
    Engine::Image* backing = nullptr;
};

// Makes the bare card, anchored at mid-height on the content's left edge, and registers it with
// the page's list. The card builders add the widgets to it afterwards.
Card CardTemplate(MenuArt& art, const ScreenLayout& l, const Page& page, const std::string& name) {
    Card c;
    c.card =
        &art.Widget(name, *page.content, {0.0f, 0.5f}, {0.0f, 0.0f}, l.Size("Row"), {0.0f, 0.5f});
    // The list runs sideways, so it is given the card's width, not its height, and the gap between
    // cards.
    page.list->SetTemplate(c.card, l.Size("Row").x, l.Number("Row", "spacing"));
    c.backing = &Decor(art.Box(*c.card, "cloud", Shape::Card));
    return c;
}

// The card's row controller, holding the parts built on it.
template <class Row, class Parts>
void AttachRow(const Card& c, const Parts& parts) {
    // Runs last in each card builder, because SetParts is given the struct as it stands and needs
    // every pointer filled in. Row can be any component with SetBackground and a SetParts that
    // accepts Parts.
    auto& row = c.card->AddComponent<Row>();
    row.SetBackground(c.backing);
    row.SetParts(parts);
}

// The label starts empty, since the name depends on the item the row is set up with.
Engine::TextLabel& CardName(MenuArt& art, const ScreenLayout& l, Engine::GameObject& card) {
    Engine::GameObject& box = art.Widget("CardName", card, {0.5f, 1.0f}, l, "CardName");
    Engine::TextLabel& name = MenuArt::Outlined(
        art.Label("NameText", box, "", l.Font("CardName"), art.C("text_light")), 0.35f);
    // Keeps a long name on one line.
    name.SetWrap(false);
    return name;
}

// A green disc with a tick at the picture's top-right corner: the item in use.
Engine::GameObject& EquippedBadge(MenuArt& art, const ScreenLayout& l, Engine::GameObject& well) {
    // The well is the picture box on a club card but the preview button on a trail card, so
    // nothing here may depend on which it is.
    Engine::GameObject& badge = art.Widget("EquippedBadge", well, {1.0f, 1.0f}, l, "EquippedBadge");
    // On a trail card the disc lies over a button, so it must let taps through.
    Decor(art.Box(badge, "green_ok", Shape::Round, 6.0f));
    MenuArt::Outlined(
        art.Label("Tick", badge, "\u2714", l.Font("EquippedBadge"), art.C("text_light")), 0.35f);
    // Starts hidden, and the row gets the pointer to show it for the item in use.
    badge.SetActive(false);
    return badge;
}

// The wide button at the card's foot.
Engine::Button& CardButton(MenuArt& art, const ScreenLayout& l, Engine::GameObject& card,
                           const std::string& name, const std::string& colour) {
    // Position and size are the same for every caller, so two of these on one card, as on the
    // trail card, cover each other exactly.
    Engine::Button& button = art.MakeButton(name, card, {0.5f, 0.0f}, l.Position("CardButton"),
                                            l.Size("CardButton"), colour, Shape::Wide);
    // What cannot be bought yet, or is in use, greys out but stays readable.
    button.Colors().disabled = Engine::Color(0.72f, 0.72f, 0.72f, 1.0f);
    return button;
}

// A caption term filling `parent`, as a button's text.
Engine::LocalizedTerm& ButtonTerm(MenuArt& art, const ScreenLayout& l, Engine::GameObject& parent,
                                  const std::string& name, const char* term) {
    // Returns the term component and not the label, so that a row can work with a term instead of
    // raw text. Term must have put that component on the label's own object.
    Engine::TextLabel& label = MenuArt::Outlined(
        art.Term(name, parent, term, l.Font("CardButton"), art.C("text_light")), 0.4f);
    return *label.GetGameObject().GetComponent<Engine::LocalizedTerm>();
}

// A coin and a price inside a button.
Engine::TextLabel& ButtonPrice(MenuArt& art, const ScreenLayout& l, Engine::GameObject& button,
                               Engine::Image** coin) {
    // Centres a group in the button and puts the coin and the number inside it, so that both move
    // together when the group's box changes in the layout.
    Engine::GameObject& group = art.Widget("Price", button, {0.5f, 0.5f}, l, "ButtonPrice");
    Engine::GameObject& icon =
        art.Icon("CoinImage", group, "icon_coin", "\u25CF", l.Position("ButtonCoin"),
                 l.Size("ButtonCoin").y, art.C("gold"));
    // The coin is an optional result: pass null when the row has no use for it.
    if (coin) *coin = icon.GetComponent<Engine::Image>();
    Engine::GameObject& text = art.Fill("Cost", group, l, "ButtonCost");
    return MenuArt::Outlined(art.Label("CostText", text, "0", l.Font("ButtonCost"),
                                       art.C("text_light"), Align::MiddleLeft),
                             0.45f);
}

// One stat line: its caption, a bar and the number.
void StatLine(MenuArt& art, const ScreenLayout& l, Engine::GameObject& card, int index,
              const char* name, const char* term, Engine::TextLabel*& number, Engine::Image*& bar) {
    const Engine::Vector2 at = l.Position("Stats");
    Engine::GameObject& line = art.Widget(
        name, card, {0.5f, 1.0f},
        {at.x, at.y - static_cast<float>(index) * l.Number("Stats", "pitch")}, l.Size("Stats"));
    Engine::GameObject& caption = art.Column("Caption", line, l, "StatCaption");
    MenuArt::Outlined(art.Term("CaptionText", caption, term, l.Font("StatCaption"),
                               art.C("text_dark"), Align::MiddleLeft),
                      0.0f)
        .SetWrap(false);
    Engine::GameObject& column = art.Column("Bar", line, l, "StatBar");
    // Trims the track at top and bottom only, so the bar is thinner than its line but keeps the
    // full width of its column.
    const float inset = l.Number("StatBar", "inset");
    Engine::GameObject& track = art.Fill("Track", column, {0.0f, inset}, {0.0f, -inset});
    art.Flat(track, art.C("outline"));
    // Three units smaller on each side, so the track's outline colour shows as a frame around the
    // gold.
    Engine::GameObject& fill = art.Fill("Fill", track, {3.0f, 3.0f}, {-3.0f, -3.0f});
    bar = &art.Flat(fill, art.C("gold"));
    // As a horizontally filled image the bar can show part of its length while its rect stays the
    // size of the track.
    bar->SetType(Engine::Image::Type::Filled);
    bar->SetFillMethod(Engine::FillMethod::Horizontal);
    Engine::GameObject& value = art.Column("Number", line, l, "StatNumber");
    number = &MenuArt::Outlined(art.Label("NumberText", value, "0", l.Font("StatNumber"),
                                          art.C("text_light"), Align::MiddleRight),
                                0.35f);
    number->SetWrap(false);
}

// Works down the card: name, picture, stats, price tag, wide button. The tag and the wide button
// are separate buttons, and the row receives both.
void BuildClubCard(MenuArt& art, const ScreenLayout& l, const Page& page) {
    const Card c = CardTemplate(art, l, page, "ClubRow");
    Engine::GameObject& card = *c.card;
    ShopClubParts p;
    p.clubName = &CardName(art, l, card);

    Engine::GameObject& well = art.Widget("PictureWell", card, {0.5f, 1.0f}, l, "PictureWell");
    Decor(art.Box(well, "panel", Shape::Card));
    Engine::GameObject& picture = art.Widget("ClubImage", well, {0.5f, 0.5f}, l, "ClubPicture");
    // Only the picture is tilted. The well is its parent and stays upright.
    picture.GetTransform().SetLocalRotation(l.Number("ClubPicture", "rotation"));
    // Made without a sprite, since the picture depends on the club. Keeping the aspect fits
    // pictures of different shapes into the same box without stretching them.
    p.clubImage = &picture.AddComponent<Engine::Image>();
    p.clubImage->SetPreserveAspect(true);
    p.clubImage->SetRaycastTarget(false);

    // The index sets the line's place from the top, and the last two arguments are filled in by
    // the call.
    StatLine(art, l, card, 0, "PowerStat", ShopTerms::POWER, p.clubPower, p.powerBar);
    StatLine(art, l, card, 1, "AccuracyStat", ShopTerms::ACCURACY, p.clubAccuracy, p.accuracyBar);
    StatLine(art, l, card, 2, "StagesStat", ShopTerms::STAGES, p.clubStages, p.stagesBar);

    // The price tag: a coin and the price, or an arrow and the next level's price.
    p.upgradeButton = &art.MakeButton("UpgradeButton", card, {0.5f, 1.0f}, l.Position("PriceTag"),
                                      l.Size("PriceTag"), "panel", Shape::Round);
    // A price the player cannot pay yet shows in red, not faded.
    p.upgradeButton->Colors().disabled = Engine::Color::White();
    Engine::GameObject& tag = p.upgradeButton->GetGameObject();
    Engine::GameObject& icon = art.Widget("PurchaseIcon", tag, {0.5f, 0.5f}, l, "PriceIcon");
    // Starts as the coin. The row is also given both sprites below, so it can change the icon
    // without needing MenuArt.
    p.purchaseIcon = &icon.AddComponent<Engine::Image>(art.Art("icon_coin"));
    p.purchaseIcon->SetPreserveAspect(true);
    p.purchaseIcon->SetRaycastTarget(false);
    Engine::GameObject& price = art.Fill("ClubCost", tag, l, "PriceText");
    p.clubCost = &MenuArt::Outlined(art.Label("CostText", price, "0", l.Font("PriceText"),
                                              art.C("green_ok"), Align::MiddleLeft),
                                    0.3f);
    p.coinIcon = art.Art("icon_coin");
    p.upgradeIcon = art.Art("icon_upgrade");
    // The same green the price label is built with, so setting canPay brings back the starting
    // look.
    p.canPay = art.C("green_ok");
    p.cannotPay = art.C("red");

    p.button = &CardButton(art, l, card, "PurchaseButton", "green_ok");
    Engine::GameObject& buttonObject = p.button->GetGameObject();
    // This parent and EquipParent both fill the wide button and are both left active here, so they
    // overlap until the row hides one of them.
    p.purchaseParent = &art.Fill("PurchaseParent", buttonObject);
    // The result is dropped because this caption stays the same, while the equip caption's term is
    // kept for the row.
    ButtonTerm(art, l, *p.purchaseParent, "BuyText", ShopTerms::BUY);
    p.equipParent = &art.Fill("EquipParent", buttonObject);
    p.equipText = &ButtonTerm(art, l, *p.equipParent, "EquipText", ShopTerms::EQUIP);
    p.equippedBadge = &EquippedBadge(art, l, well);

    AttachRow<ShopClubController>(c, p);
}

// Unlike the other cards this one has a single button and no equipped badge. Its title and
// description start with the strength terms only to have a valid term, and the row gets both term
// components to set its own.
void BuildUpgradeCard(MenuArt& art, const ScreenLayout& l, const Page& page) {
    const Card c = CardTemplate(art, l, page, "UpgradeRow");
    Engine::GameObject& card = *c.card;
    ShopUpgradeParts p;

    Engine::GameObject& badge = art.Widget("UpgradeBadge", card, {0.5f, 1.0f}, l, "UpgradeBadge");
    Decor(art.Box(badge, "panel", Shape::Round, 8.0f));
    Engine::GameObject& icon = art.Widget("UpgradeIcon", badge, {0.5f, 0.5f}, l, "UpgradeIcon");
    p.icon = &icon.AddComponent<Engine::Image>();
    p.icon->SetPreserveAspect(true);
    p.icon->SetRaycastTarget(false);
    // A name's position here becomes its index in p.icons, so reordering the list changes which
    // picture an index gives. When kGameUpgradeCount grows, a name must be added too, because C++
    // fills missing entries with null pointers.
    const char* icons[kGameUpgradeCount] = {"upgrade_slam", "upgrade_picker", "upgrade_boom",
                                            "upgrade_flag", "upgrade_reward", "upgrade_power"};
    for (int i = 0; i < kGameUpgradeCount; ++i)
        p.icons[static_cast<std::size_t>(i)] = art.Art(icons[i]);

    Engine::GameObject& name = art.Widget("UpgradeName", card, {0.5f, 1.0f}, l, "UpgradeName");
    Engine::TextLabel& nameLabel =
        MenuArt::Outlined(art.Term("NameText", name, ShopTerms::STRENGTH_TITLE,
                                   l.Font("UpgradeName"), art.C("text_light")),
                          0.35f);
    p.upgradeName = nameLabel.GetGameObject().GetComponent<Engine::LocalizedTerm>();
    Engine::GameObject& description =
        art.Widget("UpgradeDescription", card, {0.5f, 1.0f}, l, "UpgradeDescription");
    Engine::TextLabel& descriptionLabel =
        art.Paragraph("DescriptionText", description, ShopTerms::STRENGTH_DESCRIPTION,
                      l.Font("UpgradeDescription"));
    // Paragraph is called without an alignment, so the centring is set on the label it returns.
    descriptionLabel.SetAlignment(Align::MiddleCenter);
    p.upgradeDescription = descriptionLabel.GetGameObject().GetComponent<Engine::LocalizedTerm>();

    const Engine::Vector2 pipsSize = l.Size("LevelPips");
    Engine::GameObject& pips = art.Widget("LevelPips", card, {0.5f, 1.0f}, l, "LevelPips");
    const float gap = l.Number("LevelPips", "gap");
    const auto count = static_cast<float>(p.levelPips.size());
    // Shares the strip's width among the pips after taking out the gaps between them, one fewer
    // than the pips. For a strip of 200, a gap of 5 and five pips, each is (200 - 20) / 5 = 36
    // wide.
    const float pipWidth = (pipsSize.x - gap * (count - 1.0f)) / count;
    // Pips are anchored at the strip's centre, so x runs from negative to positive. With the
    // numbers above the first lies at -100 + 18 = -82, each next one 41 further, and the last at
    // 82, which keeps the strip symmetrical.
    for (std::size_t i = 0; i < p.levelPips.size(); ++i) {
        const float x =
            -pipsSize.x / 2.0f + pipWidth / 2.0f + static_cast<float>(i) * (pipWidth + gap);
        Engine::GameObject& pip = art.Widget("Pip" + std::to_string(i + 1), pips, {0.5f, 0.5f},
                                             {x, 0.0f}, {pipWidth, pipsSize.y});
        art.Flat(pip, art.C("outline"));
        Engine::GameObject& light = art.Fill("Light", pip, {3.0f, 3.0f}, {-3.0f, -3.0f});
        // The row gets the inner light and not the pip, so tinting it leaves the dark frame alone.
        // It starts in the pipOff colour.
        p.levelPips[i] = &art.Flat(light, art.C("panel_shade"));
    }
    p.pipOn = art.C("gold");
    p.pipOff = art.C("panel_shade");

    Engine::GameObject& level = art.Widget("CurrentLevel", card, {0.5f, 1.0f}, l, "CurrentLevel");
    Engine::TextLabel& levelLabel =
        MenuArt::Outlined(art.Term("LevelText", level, ShopTerms::CURRENT_LEVEL,
                                   l.Font("CurrentLevel"), art.C("text_dark")),
                          0.0f);
    // Added to the same object as the term, whose text takes the level as a parameter. The row
    // then sets a value instead of composing a translated sentence.
    p.currentLevel = &levelLabel.GetGameObject().AddComponent<Engine::LocalizationParams>();

    p.purchaseButton = &CardButton(art, l, card, "PurchaseButton", "green_ok");
    Engine::GameObject& buttonObject = p.purchaseButton->GetGameObject();
    // The coin is kept as well as the label, so the row can hide the whole price when the
    // top-level caption takes its place.
    p.cost = &ButtonPrice(art, l, buttonObject, &p.coinImage);
    // Fills the same button as the price and is left active here, so the row has to choose between
    // them.
    Engine::GameObject& top = art.Fill("MaxLevel", buttonObject);
    ButtonTerm(art, l, top, "MaxLevelText", ShopTerms::MAX_LEVEL);
    p.maxLevel = &top;
    p.canPay = art.C("text_light");
    p.cannotPay = art.C("red");

    AttachRow<ShopUpgradeController>(c, p);
}

// The picture area is itself a button with a live preview inside, and the foot of the card holds
// two buttons in one place, one to buy and one to equip.
void BuildTrailCard(MenuArt& art, const ScreenLayout& l, const Page& page) {
    const Card c = CardTemplate(art, l, page, "TrailRow");
    Engine::GameObject& card = *c.card;
    ShopBallTrailParts p;
    p.ballName = &CardName(art, l, card);

    p.previewButton = &art.MakeButton("PreviewButton", card, {0.5f, 1.0f}, l.Position("TrailWell"),
                                      l.Size("TrailWell"), "sky_high", Shape::Card);
    Engine::GameObject& previewObject = art.Fill("Preview", p.previewButton->GetGameObject());
    auto& preview = previewObject.AddComponent<ShopTrailPreview>();
    // The preview covers its button completely and would otherwise take its taps.
    preview.SetRaycastTarget(false);
    preview.SetBall(art.Art("ball"));
    preview.scale = l.Number("TrailPreview", "scale");
    // Measured in the preview's own units, before scale: a crossing of 8 at a scale of 20 spans
    // 160 on the card.
    preview.crossing = l.Number("TrailPreview", "crossing");
    preview.crossingSeconds = l.Number("TrailPreview", "seconds");
    // Inactive, so no camera draws these particles in the world; the preview draws them.
    Engine::GameObject& holder =
        art.Runtime().CreateObject("PreviewParticles", &previewObject.GetTransform());
    auto& particles = holder.AddComponent<Engine::ParticleSystem>();
    holder.SetActive(false);
    // The preview steps this system itself through Simulate, so the trail still moves while its
    // holder is inactive.
    preview.SetParticles(&particles);
    p.preview = &preview;

    p.purchaseButton = &CardButton(art, l, card, "PurchaseButton", "green_ok");
    // Passes null because this row keeps no pointer to the coin.
    p.ballCost = &ButtonPrice(art, l, p.purchaseButton->GetGameObject(), nullptr);
    p.canPay = art.C("text_light");
    p.cannotPay = art.C("red");
    // Lies exactly over the purchase button. Both are left active here, and the row receives both
    // to show the one that applies.
    p.equipButton = &CardButton(art, l, card, "EquipButton", "button_alt");
    p.equipText =
        &ButtonTerm(art, l, p.equipButton->GetGameObject(), "EquipText", ShopTerms::EQUIP);
    p.equippedBadge = &EquippedBadge(art, l, p.previewButton->GetGameObject());

    AttachRow<ShopBallTrailController>(c, p);
}

ShopTabButton& BuildTab(MenuArt& art, const ScreenLayout& l, Engine::GameObject& panel, int index,
                        const char* name, const char* term, ShopTabs type) {
    const Engine::Vector2 row = l.Size("Tabs");
    const float gap = l.Number("Tabs", "gap");
    // Three tabs with two gaps between them share the row, so a fourth tab means changing both
    // constants. A row of 620 with a gap of 10 gives tabs 200 wide.
    const float width = (row.x - 2.0f * gap) / 3.0f;
    const Engine::Vector2 at = l.Position("Tabs");
    // The centre of the tab, counted from the row's left end. With the numbers above and at.x at
    // 0, the centres are -210, 0 and 210.
    const float x = at.x - row.x / 2.0f + width / 2.0f + static_cast<float>(index) * (width + gap);
    Engine::Button& button = art.MakeButton(name, panel, {0.5f, 1.0f}, {x, at.y}, {width, row.y},
                                            "panel_shade", Shape::Wide);
    Engine::Image* image = button.GetGameObject().GetComponent<Engine::Image>();
    // If the button has a child named Face, that child's image is tinted. Otherwise the button's
    // own image is.
    if (Engine::Transform* face = button.GetTransform().Find("Face"))
        image = face->GetGameObject().GetComponent<Engine::Image>();
    MenuArt::Outlined(
        art.Term("TabText", button.GetGameObject(), term, l.Font("Tabs"), art.C("text_light")),
        0.4f);
    auto& tab = button.GetGameObject().AddComponent<ShopTabButton>();
    tab.TabType = type;
    // All three tabs get the same panel, so TabType is what tells them apart when one is clicked.
    tab.TabParent = &panel;
    tab.SetImage(image);
    // The first colour is for tabs that can be clicked, the second for the tab of the open page.
    tab.SetColours(art.C("button_alt"), art.C("button"));
    return tab;
}

}  // namespace

// Leaves all three pages active and stacked, since choosing the open one is the controller's work.
// The returned controller lives on the screen's root object.
ShopMenuController& BuildShopMenu(MenuArt& art, Engine::GameObject& layer) {
    const ScreenLayout& l = art.Layout(kLayout);
    ScreenParts s = MakeScreen(art, layer, "ShopMenuController", {});
    DialogParts d = MakeDialog(art, *s.content, MenuTerms::SHOP_TITLE, l.Size("Panel"));
    BuildCoins(art, l, *d.panel);

    auto& menu = s.root->AddComponent<ShopMenuController>();
    menu.MenuType = MenuTypes::Shop;
    menu.SetMenuAnimator(s.animator);
    menu.SetBackButton(d.backButton);
    // The index is the tab's place from the left and the ShopTabs value the page it opens. They
    // are passed separately, so keep them in step when reordering.
    menu.AddTab(
        &BuildTab(art, l, *d.panel, 0, "ClubsTabButton", ShopTerms::TAB_CLUBS, ShopTabs::clubs));
    menu.AddTab(&BuildTab(art, l, *d.panel, 1, "UpgradesTabButton", ShopTerms::TAB_UPGRADES,
                          ShopTabs::upgrades));
    menu.AddTab(
        &BuildTab(art, l, *d.panel, 2, "TrailsTabButton", ShopTerms::TAB_TRAILS, ShopTabs::trails));

    // The pages share one layout box and so cover each other. Each card is built right after its
    // page because the template needs the page's content and list.
    const Page clubs = BuildPage(art, l, *d.panel, "ClubTabContainer");
    BuildClubCard(art, l, clubs);
    const Page upgrades = BuildPage(art, l, *d.panel, "UpgradeTabContainer");
    BuildUpgradeCard(art, l, upgrades);
    const Page trails = BuildPage(art, l, *d.panel, "BallTrailTabContainer");
    BuildTrailCard(art, l, trails);
    // Both calls take clubs, upgrades, trails in that order. The arguments share a type, so the
    // compiler would not notice a swap.
    menu.SetLists(clubs.list, upgrades.list, trails.list);
    menu.SetPages(clubs.page, upgrades.page, trails.page);
    return menu;
}

}  // namespace Gorsefield
