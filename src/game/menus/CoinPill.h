#pragma once

#include <string>

#include "engine/core/GameObject.h"
#include "engine/math/Vector.h"
#include "game/menus/MenuArt.h"
#include "game/menus/ScreenLayout.h"

namespace Gorsefield {

// The coin counter: a box of `colour` in `shape` holding a coin and the balance, which counts
// to each new one. Placed at `corner` of `parent` by the layout's "CoinAmountView" (with
// "CoinIcon" and "CoinsAmountBox" inside).
Engine::GameObject& BuildCoinPill(MenuArt& art, const ScreenLayout& l, Engine::GameObject& parent,
                                  Engine::Vector2 corner, const std::string& colour,
                                  MenuArt::Shape shape);

}  // namespace Gorsefield
