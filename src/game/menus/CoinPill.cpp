/*
 * Builds the coin counter out of shared menu art: a box, a coin icon and an outlined gold number
 * in its own area, all placed and sized by the layout. A CoinAmountView on the box drives the
 * number.
 */
#include "game/menus/CoinPill.h"

#include "game/menus/CoinAmountView.h"

namespace Gorsefield {

Engine::GameObject& BuildCoinPill(MenuArt& art, const ScreenLayout& l, Engine::GameObject& parent,
                                  Engine::Vector2 corner, const std::string& colour,
                                  MenuArt::Shape shape) {
    Engine::GameObject& pill =
        art.Widget("CoinAmountView", parent, corner, l, "CoinAmountView", corner);
    art.Box(pill, colour, shape);
    art.Icon("CoinIcon", pill, "icon_coin", "\u25CF", l.Position("CoinIcon"), l.Size("CoinIcon").y,
             art.C("gold"));
    Engine::GameObject& amount = art.Fill("CoinsAmountBox", pill, l, "CoinsAmountBox");
    Engine::TextLabel& label =
        MenuArt::Outlined(art.Label("CoinsAmount", amount, "0", l.Font("CoinsAmountBox"),
                                    art.C("gold"), Engine::TextLabel::Alignment::MiddleLeft),
                          0.35f);
    // The label reads "0" when it is made; the view can change it because it is handed this label.
    pill.AddComponent<CoinAmountView>().SetLabel(&label);
    return pill;
}

}  // namespace Gorsefield
