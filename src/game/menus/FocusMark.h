#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Color.h"

namespace Gorsefield {

// A bar under a button while the keyboard or a gamepad has it focused: the pointer shows where
// it is, keys and pads need this. The focus tint alone is too faint to follow across a screen.
// The bar is made on the first focus, so a screen never worked with keys builds nothing.
class FocusMark : public Engine::Component {
public:
    void SetColours(Engine::Color fill, Engine::Color edge) {
        _fill = fill;
        _edge = edge;
    }
    // Puts the bar under `widget` (a part of the button) instead of under the whole button.
    void SetUnder(Engine::GameObject* widget) { _under = widget; }
    // The bar, once made; null before the first focus.
    Engine::GameObject* Mark() const { return _mark.Get(); }

protected:
    void LateUpdate() override;

private:
    void Build();

    Engine::WeakRef<Engine::GameObject> _mark;
    Engine::WeakRef<Engine::GameObject> _under;
    Engine::Color _fill = Engine::Color::White();
    Engine::Color _edge = Engine::Color::Black();
};

}  // namespace Gorsefield
