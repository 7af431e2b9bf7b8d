#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/core/Transform.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"

namespace Gorsefield {

// The shop's pages, one per tab.
enum class ShopTabs { clubs = 0, upgrades = 1, trails = 2 };

// A tab of the shop: its click asks the screen to open its page.
class ShopTabButton : public Engine::Component {
public:
    Engine::Event<ShopTabButton&, Engine::Transform*> OnTabClicked;

    // Scene content.
    ShopTabs TabType = ShopTabs::clubs;
    Engine::WeakRef<Engine::GameObject> TabParent;
    void SetColours(Engine::Color interactable, Engine::Color disabled) {
        _interactableColour = interactable;
        _disabledColour = disabled;
    }
    // The image the tab's state tints.
    void SetImage(Engine::Image* image) { _image = image; }

    void OnClick() { OnTabClicked.Invoke(*this, TabParent ? &TabParent->GetTransform() : nullptr); }
    // An active tab can be clicked; the open page's tab is not, and shows in the page's colour.
    void SetTabActive(bool isActive);
    Engine::Button* GetButton() const { return _button.Get(); }

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    Engine::Color _interactableColour = Engine::Color::White();
    Engine::Color _disabledColour = Engine::Color::White();
    Engine::WeakRef<Engine::Image> _image;
    Engine::WeakRef<Engine::Button> _button;
};

}  // namespace Gorsefield
