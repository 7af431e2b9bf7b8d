#pragma once

#include "engine/core/GameObject.h"
#include "game/menus/MenuArt.h"

namespace Gorsefield {

class ShopMenuController;

// The shop under `layer`: the dialog with its coin counter, the clubs, upgrades and trails
// tabs, and one sideways list of cards per tab.
ShopMenuController& BuildShopMenu(MenuArt& art, Engine::GameObject& layer);

}  // namespace Gorsefield
