#pragma once

#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/ui/Button.h"

namespace Gorsefield {

// A screen's buttons with the handlers their clicks call, listed once so that binding and
// unbinding cannot drift apart.
template <class Screen>
using ButtonClicks = std::vector<std::pair<Engine::WeakRef<Engine::Button>*, void (Screen::*)()>>;

// Attaches (or, with `attach` false, detaches) every click of `clicks` to `screen`; buttons
// that are gone are skipped.
template <class Screen>
void BindClicks(Screen& screen, const ButtonClicks<Screen>& clicks, bool attach) {
    for (const auto& [button, handler] : clicks) {
        Engine::Button* b = button->Get();
        if (!b) continue;
        if (attach)
            b->OnClick.Attach(&screen, handler);
        else
            b->OnClick.Detach(&screen, handler);
    }
}

}  // namespace Gorsefield
