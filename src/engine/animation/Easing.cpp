/*
 * Looks up an ease by its exact, case-sensitive name in a fixed table, so a new Ease needs a row
 * here before controllers can name it.
 */
#include "engine/animation/Easing.h"

#include <array>
#include <utility>

namespace Engine::Easing {

bool FromName(std::string_view name, Ease& out) {
    static constexpr std::array<std::pair<std::string_view, Ease>, 8> kNames{{
        {"linear", Ease::Linear},
        {"step", Ease::Step},
        {"cubicIn", Ease::CubicIn},
        {"cubicOut", Ease::CubicOut},
        {"cubicInOut", Ease::CubicInOut},
        {"expoOut", Ease::ExpoOut},
        {"expoInOut", Ease::ExpoInOut},
        {"bounceOut", Ease::BounceOut},
    }};
    for (const auto& [n, e] : kNames) {
        if (n == name) {
            out = e;
            return true;
        }
    }
    // `out` is left untouched here, so a default the caller put there survives.
    return false;
}

}  // namespace Engine::Easing
