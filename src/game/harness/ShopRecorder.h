#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Object.h"
#include "game/harness/ReportRecorder.h"
#include "game/menus/ShopMenuController.h"

namespace Gorsefield {

// Writes the shop into the harness report ("shop"): every time what the open shop shows
// changes, the open tab, the coins and each card in display order (clubs with owned,
// equipped, affordable and price; upgrades with level, price, affordable and top level;
// trails likewise), so a script can check what a player saw before and after a purchase.
class ShopRecorder : public ReportRecorder {
public:
    // What the shop shows now, as the report writes it (without the time).
    static nlohmann::ordered_json Snapshot(const ShopMenuController& shop);

protected:
    void Start() override;
    void LateUpdate() override;

private:
    Engine::WeakRef<ShopMenuController> _shop;
    nlohmann::ordered_json _last;
};

}  // namespace Gorsefield
