#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/localization/LocalizationParams.h"
#include "engine/localization/LocalizedTerm.h"
#include "game/data/DeviceProfile.h"
#include "game/menus/MenuArt.h"

namespace Gorsefield {

// The main menu's small notice about the player's progress. While saves fail it says
// "Progress can't be saved: <why>" and retries the save once a minute of game time; after a
// start that found only progress it could not read, it says once where that was kept aside.
// It sits on the screen's object, which stays active through a round, so the retries go on
// while the menu is away; its panel shows with the menu.
class ProgressNotice : public Engine::Component {
public:
    enum class Kind { None, SaveFailed, KeptAside };
    static constexpr float RETRY_SECONDS = 60.0f;

    // Scene content: the panel shown and hidden, and its text with the text's parameters.
    void SetPanel(Engine::GameObject* panel, Engine::LocalizedTerm* text,
                  Engine::LocalizationParams* params);

    Kind Shown() const { return _kind; }
    // The text as shown; empty while hidden.
    std::string Text() const;
    // Raised when the notice changes, with what it now shows.
    Engine::Event<Kind, std::string> OnNoticeChanged;

    static const char* ReasonTerm(SaveProblem problem);
    static const char* ToString(Kind kind);

protected:
    void Update() override;

private:
    void Show(Kind kind, SaveProblem problem);

    Engine::WeakRef<Engine::GameObject> _panel;
    Engine::WeakRef<Engine::LocalizedTerm> _text;
    Engine::WeakRef<Engine::LocalizationParams> _params;
    Kind _kind = Kind::None;
    SaveProblem _problem = SaveProblem::None;
    std::string _language;
    std::string _shownText;
    double _sinceAttempt = 0.0;
    int _attempts = -1;
    bool _seenKeptAside = false;
};

// Builds the notice's panel under the main menu's `content` and its component on `screen`.
ProgressNotice& BuildProgressNotice(MenuArt& art, Engine::GameObject& screen,
                                    Engine::GameObject& content);

}  // namespace Gorsefield
