#pragma once

#include "game/core/SubMenuController.h"

namespace Gorsefield {

// The how-to screen: a sub-menu whose panels (and demonstration meter) are scene content.
class HowToMenuController : public SubMenuController {
public:
    HowToMenuController() { MenuType = MenuTypes::HowTo; }
};

}  // namespace Gorsefield
