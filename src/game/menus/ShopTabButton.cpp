#include "game/menus/ShopTabButton.h"

#include "engine/core/GameObject.h"

namespace Gorsefield {

void ShopTabButton::Awake() {
    _button = GetGameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get()) {
        // The open page's tab is not faded: it is tinted as the page.
        button->Colors().disabled = Engine::Color::White();
        button->OnClick.Attach(this, &ShopTabButton::OnClick);
    }
}

void ShopTabButton::OnDestroy() {
    if (Engine::Button* button = _button.Get())
        button->OnClick.Detach(this, &ShopTabButton::OnClick);
}

void ShopTabButton::SetTabActive(bool isActive) {
    // The screen sets its tabs up before their page first opens and wakes them.
    if (!_button) _button = GetGameObject().GetComponent<Engine::Button>();
    if (Engine::Button* button = _button.Get()) button->SetInteractable(isActive);
    if (Engine::Image* image = _image.Get())
        image->SetColor(isActive ? _interactableColour : _disabledColour);
}

}  // namespace Gorsefield
