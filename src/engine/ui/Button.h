#pragma once

#include "engine/core/Event.h"
#include "engine/ui/Selectable.h"

namespace Engine {

// Raises OnClick when pressed and released on it, or submitted while focused; nothing when
// not interactable.
class Button : public Selectable {
public:
    Event<> OnClick;
    // Clicks as a player would; false when not interactable.
    bool Click();
    void OnSubmit() override { Click(); }
};

}  // namespace Engine
