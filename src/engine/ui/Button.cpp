/*
 * Invokes OnClick only while interactable, and reports whether it did.
 */
#include "engine/ui/Button.h"

namespace Engine {

bool Button::Click() {
    if (!IsInteractable()) return false;
    OnClick.Invoke();
    return true;
}

}  // namespace Engine
