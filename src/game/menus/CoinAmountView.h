#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/TextLabel.h"

namespace Gorsefield {

// The coin counter: shows the balance and, when it changes, counts up (or down) to the new
// one over a second.
class CoinAmountView : public Engine::Component {
public:
    // Scene content.
    void SetLabel(Engine::TextLabel* label) { _coinsAmount = label; }
    // Seconds of one count; the scene may change it (1 by default).
    void SetDuration(float seconds) { _textTimeDuration = seconds; }

    void HandleCoinsUpdated(int coins);

    int ShownCoins() const { return _textCoins; }
    bool Updating() const { return _updating; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void ShowCoins(int coins);

    Engine::WeakRef<Engine::TextLabel> _coinsAmount;
    int _currentCoins = 0;
    int _previousCoins = 0;
    int _textCoins = 0;
    float _textTimeDuration = 1.0f;
    float _textLerpValue = 0.0f;
    bool _updating = false;
    bool _listening = false;
};

}  // namespace Gorsefield
