#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/math/Color.h"
#include "engine/ui/Button.h"
#include "engine/ui/TextLabel.h"
#include "game/core/MenuController.h"
#include "game/menus/ButtonClicks.h"

namespace Gorsefield {

class EveryplayManager;
struct PlayerData;

// The widgets of the main menu, as the scene builds them.
struct MainMenuParts {
    Engine::Button* playButton = nullptr;
    Engine::Button* shopButton = nullptr;
    Engine::Button* settingsButton = nullptr;
    Engine::Button* howToButton = nullptr;
    Engine::Button* everyplayButton = nullptr;
    Engine::Button* rewardsButton = nullptr;
    Engine::Button* trophiesButton = nullptr;
    Engine::TextLabel* longestDriveYards = nullptr;
    Engine::TextLabel* tapToPlayText = nullptr;
    Engine::GameObject* trophyAlert = nullptr;
};

// The first screen: best drive, the glowing tap-to-play text, the trophy alert and one event
// per button. The menu manager listens to the events and opens the matching screen.
class MainMenuController : public MenuController {
public:
    MainMenuController() { MenuType = MenuTypes::MainMenu; }

    void SetParts(const MainMenuParts& parts);

    // Refreshes the best drive and the trophy alert, then opens.
    void Show() override;
    void SetBest();
    void CheckAlerts();
    // The trophy alert as CheckAlerts last set it.
    bool TrophyAlertShown() const {
        const Engine::GameObject* alert = _trophyAlert.Get();
        return alert && alert->ActiveSelf();
    }

    // Bound to the buttons; each does nothing while the buttons are locked.
    void OnPlayClicked();
    void OnShopClicked();
    void OnSettingsClicked();
    void OnHowToClicked();
    void OnRewardsClicked();
    void OnTrophiesClicked();
    void OnEveryPlayClicked();
    // The replay service's switch: the replays button shows exactly while it is on.
    void HandleEveryplayState(bool isOn);

    Engine::Event<> OnPlay;
    Engine::Event<> OnShop;
    Engine::Event<> OnSettings;
    Engine::Event<> OnHowTo;
    Engine::Event<> OnRewards;
    Engine::Event<> OnTrophies;

    // The player's best drive in shown yards, one decimal, plain text; 0 without a profile.
    static std::string BestDriveText(const PlayerData* player);

    // Scene settings of the glow: it swings between this colour and red, and between the two
    // strengths, once a second.
    void SetGlow(Engine::Color yellow, float minPower, float maxPower) {
        _colourYellow = yellow;
        _minPower = minPower;
        _maxPower = maxPower;
    }

    Engine::Color LerpedColour() const { return _lerpedColour; }
    float LerpedPower() const { return _lerpedPower; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void Update() override;

private:
    void Bind();
    void Unbind();
    ButtonClicks<MainMenuController> Clicks();

    Engine::WeakRef<Engine::Button> _playButton, _shopButton, _settingsButton, _howToButton,
        _everyplayButton, _rewardsButton, _trophiesButton;
    Engine::WeakRef<Engine::TextLabel> _longestDriveYards;
    Engine::WeakRef<Engine::TextLabel> _tapToPlayText;
    Engine::WeakRef<Engine::GameObject> _trophyAlert;
    Engine::WeakRef<EveryplayManager> _replays;
    Engine::Color _lerpedColour = Engine::Color::Red();
    Engine::Color _colourYellow{240.0f / 255.0f, 174.0f / 255.0f, 0.0f, 1.0f};
    float _minPower = 0.25f;
    float _maxPower = 1.0f;
    float _lerpedPower = 0.25f;
    bool _bound = false;
    bool _awake = false;
};

}  // namespace Gorsefield
