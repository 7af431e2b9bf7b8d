/*
 * Builds the two pop-up words, one for the swing and one for the ball, as centred holders in a
 * layer that fills the canvas. Each holder gets a hidden label and a FanfareController, which is
 * handed its styles, term and phase here and afterwards runs on game events.
 */
#include "game/menus/FanfareScreen.h"

#include <string>
#include <vector>

#include "engine/localization/LocalizedTerm.h"
#include "game/menus/FanfareController.h"
#include "game/menus/MenuArt.h"

namespace Gorsefield {

namespace {

using GameStates = FanfareController::GameStates;

// Better grades grow larger and warmer; every word glows so it reads over grass and sky.
std::vector<Fanfare> TimingStyles() {
    using L = FanfareLevels;
    // The controller looks a style up by its grade, so the order of rows is free. The ball's
    // controller gets them too but takes its colours from ColorForResult.
    return {
        {L::FANFARE_TERRIBLE, {0.55f, 0.55f, 0.6f, 1.0f}, 0.8f},
        {L::FANFARE_BAD, {1.0f, 0.35f, 0.2f, 1.0f}, 0.85f},
        {L::FANFARE_OK, {1.0f, 0.8f, 0.2f, 1.0f}, 0.9f},
        {L::FANFARE_GOOD, {0.4f, 1.0f, 0.3f, 1.0f}, 1.0f},
        {L::FANFARE_AWESOME, {0.2f, 0.9f, 1.0f, 1.0f}, 1.15f},
        {L::FANFARE_PERFECT, {1.0f, 0.85f, 0.0f, 1.0f}, 1.3f},
    };
}

void BuildOne(MenuArt& art, Engine::GameObject& layer, const std::string& name, GameStates state,
              Engine::Vector2 position) {
    Engine::GameObject& holder = art.Widget(name, layer, {0.5f, 0.5f}, position, {1400.0f, 260.0f});
    // The term is a placeholder that Show replaces before the label is switched on.
    Engine::TextLabel& label =
        art.Term(name + "Text", holder, "FANFARE_OK", 150.0f, Engine::Color::White());
    label.GetMaterial().SetColor(Engine::TextLabel::kGlowColor, {1.0f, 1.0f, 1.0f, 0.6f});
    label.GetMaterial().SetFloat(Engine::TextLabel::kGlowPower, 0.5f);
    label.GetGameObject().SetActive(false);

    // The controller sits on the holder because it switches the label's own object off between
    // words.
    auto& fanfare = holder.AddComponent<FanfareController>();
    fanfare.SetFanfares(TimingStyles());
    fanfare.SetTextTerm(label.GetGameObject().GetComponent<Engine::LocalizedTerm>());
    fanfare.SetState(state);
}

}  // namespace

void BuildFanfare(Engine::Runtime& runtime, Engine::GameObject& canvas) {
    MenuArt art(runtime);
    Engine::GameObject& layer = art.Fill("Fanfare", canvas);
    // The meter's word sits above the meter; the ball's in the middle of the view.
    BuildOne(art, layer, "SwingFanfare", GameStates::Swing, {0.0f, 200.0f});
    BuildOne(art, layer, "BallFanfare", GameStates::Ball, {0.0f, 120.0f});
}

}  // namespace Gorsefield
