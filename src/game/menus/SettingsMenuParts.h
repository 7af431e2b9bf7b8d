#pragma once

#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/localization/LocalizedTerm.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/TextField.h"

namespace Gorsefield {

// One sound switch: its button and the picture that shows whether it is on.
struct SoundSwitchParts {
    Engine::WeakRef<Engine::Button> button;
    Engine::WeakRef<Engine::Image> image;
    Engine::Sprite enabled;
    Engine::Sprite disabled;
};

// The widgets of the settings screen and its two windows, as the scene builds them; any may
// be missing (or gone), and is then skipped.
struct SettingsMenuParts {
    // The screen's own widgets; `panelGroup` locks them while a window is open.
    Engine::WeakRef<Engine::CanvasGroup> panelGroup;
    SoundSwitchParts audio;
    SoundSwitchParts music;
    SoundSwitchParts voice;
    SoundSwitchParts ghost;   // the best drive's ghost
    SoundSwitchParts assist;  // assist mode
    Engine::WeakRef<Engine::Button> languageButton;
    Engine::WeakRef<Engine::LocalizedTerm> languageText;
    Engine::WeakRef<Engine::Button> clearDataButton;
    Engine::WeakRef<Engine::Button> linkAccountButton;
    Engine::WeakRef<Engine::Button> ppButton;
    Engine::WeakRef<Engine::Button> rateButton;
    Engine::WeakRef<Engine::ScrollView> creditsRoll;

    // The clear-data window.
    Engine::WeakRef<Engine::Animator> clearDataAnim;
    Engine::WeakRef<Engine::LocalizedTerm> confirmText;
    Engine::WeakRef<Engine::Button> yesButton;
    Engine::WeakRef<Engine::Button> noButton;

    // The account window.
    Engine::WeakRef<Engine::Animator> linkAccountAnim;
    Engine::WeakRef<Engine::LocalizedTerm> linkDescription;
    Engine::WeakRef<Engine::Button> closeLinkWindowButton;
    Engine::WeakRef<Engine::Button> linkFacebook;
    Engine::WeakRef<Engine::Button> linkGoogle;
    Engine::WeakRef<Engine::Button> linkTwitter;
    // Each provider's "unavailable" line, shown when the build cannot ask it.
    Engine::WeakRef<Engine::GameObject> facebookUnavailable;
    Engine::WeakRef<Engine::GameObject> googleUnavailable;
    Engine::WeakRef<Engine::GameObject> twitterUnavailable;
    Engine::WeakRef<Engine::Button> linkAccountMenuButton;
    Engine::WeakRef<Engine::Button> loginAccountMenuButton;
    Engine::WeakRef<Engine::GameObject> socialButtonsParent;
    Engine::WeakRef<Engine::GameObject> linkButtonsParent;
    Engine::WeakRef<Engine::Button> socialButtonsBackButton;
    std::vector<Engine::WeakRef<Engine::GameObject>> networkConnectionError;
    // The code a provider's page shows (Twitter's PIN): its field, OK and Cancel.
    Engine::WeakRef<Engine::GameObject> pinGroup;
    Engine::WeakRef<Engine::TextField> pinField;
    Engine::WeakRef<Engine::Button> pinOkButton;
    Engine::WeakRef<Engine::Button> pinCancelButton;
};

}  // namespace Gorsefield
