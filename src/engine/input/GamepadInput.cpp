/*
 * Polls SDL controllers once per frame and turns their state into key events.
 * GamepadInput::OnInput updates SDL, lets Detect bring pads_ in line with the attached devices,
 * copies each controller into a plain Pad and gives the whole list to GamepadKeys::Update. That
 * compares the keys held now with those held last time and returns the differences, which are
 * pushed to the runtime's input queue. GamepadKeys::Update makes no device calls, so it also works
 * on made-up Pad values.
 */
#include "engine/input/GamepadInput.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"

namespace Engine {
namespace {

// Pad::buttons and the polling loops are sized by kButtons, so an SDL with another button count
// has to stop the build here.
static_assert(GamepadKeys::kButtons == SDL_CONTROLLER_BUTTON_MAX);

// The gap between the two is the hysteresis: at 0.5 a pressed key stays pressed and a released one
// stays released.
constexpr float kPress = 0.6f;
constexpr float kRelease = 0.4f;

// Pressed past kPress, released under kRelease, unchanged in between.
bool Latch(bool was, float value) {
    return was ? value >= kRelease : value > kPress;
}

// The order must match the latch indexes filled in Update. The first four equal SDL's d-pad button
// names, which is how the stick and the d-pad come to share keys.
const char* const kAxisKeys[6] = {"Pad:dpup",    "Pad:dpdown",      "Pad:dpleft",
                                  "Pad:dpright", "Pad:lefttrigger", "Pad:righttrigger"};

}  // namespace

std::string GamepadKeys::ButtonKey(int button) {
    const char* name =
        SDL_GameControllerGetStringForButton(static_cast<SDL_GameControllerButton>(button));
    // A button SDL has no name for gets its number. The temporary string behind c_str() lives
    // until the end of this full expression, long enough for the concatenation.
    return std::string("Pad:") + (name ? name : std::to_string(button).c_str());
}

bool GamepadKeys::IsButtonName(std::string_view name) {
    const std::string key = "Pad:" + std::string(name);
    for (int b = 0; b < kButtons; ++b)
        if (ButtonKey(b) == key) return true;
    // Only the triggers need a test of their own; the stick's four keys are already covered by the
    // d-pad buttons. The comparison is case-sensitive.
    return key == kAxisKeys[4] || key == kAxisKeys[5];
}

// Expects every connected pad in each call. Keys from all pads go into one set, so if two pads
// hold "a" and one lets go, "Pad:a" stays in the set and no event is made.
std::vector<InputEvent> GamepadKeys::Update(const std::vector<Pad>& pads) {
    std::set<std::string> now;
    // Built anew, so a pad missing from the list loses its latches and would start again with
    // nothing pressed.
    std::map<int, Latches> latches;
    for (const Pad& pad : pads) {
        Latches was = latches_.contains(pad.id) ? latches_[pad.id] : Latches{};
        Latches& l = latches[pad.id];
        // SDL reports y downwards, so up is the negated value: leftY = -0.7 gives 0.7, which is
        // past kPress and holds "Pad:dpup".
        l[0] = Latch(was[0], -pad.leftY);
        l[1] = Latch(was[1], pad.leftY);
        l[2] = Latch(was[2], -pad.leftX);
        l[3] = Latch(was[3], pad.leftX);
        l[4] = Latch(was[4], pad.leftTrigger);
        l[5] = Latch(was[5], pad.rightTrigger);
        for (int b = 0; b < kButtons; ++b) {
            if (pad.buttons[static_cast<std::size_t>(b)]) now.insert(ButtonKey(b));
        }
        for (std::size_t a = 0; a < l.size(); ++a) {
            if (l[a]) now.insert(kAxisKeys[a]);
        }
    }
    std::vector<InputEvent> events;
    // Keys held before but not now are released, including those of a pad that has vanished.
    for (const std::string& key : held_) {
        if (!now.contains(key)) events.push_back({InputEvent::Kind::KeyUp, {}, 0, key});
    }
    for (const std::string& key : now) {
        if (!held_.contains(key)) events.push_back({InputEvent::Kind::KeyDown, {}, 0, key});
    }
    // Replaced only after both comparisons, which need the old set.
    held_ = std::move(now);
    latches_ = std::move(latches);
    return events;
}

struct GamepadInput::Opened {
    SDL_GameController* controller = nullptr;
    SDL_JoystickID id = -1;
    std::string name;
    // Closes the controller with its entry, so erasing from pads_ is enough. The pointer is still
    // null if opening failed.
    ~Opened() {
        if (controller) SDL_GameControllerClose(controller);
    }
};

GamepadInput::GamepadInput()
    : GamepadInput(Runtime::Current(), !Runtime::Current().Config().headless) {}

// When devices are not used or SDL fails to start, sdlReady_ stays false; OnInput then does
// nothing and the destructor does not shut down what was never started.
GamepadInput::GamepadInput(Runtime& runtime, bool useDevices) : runtime_(&runtime) {
    if (!useDevices) return;
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
        Log::Warning(std::string("GAMEPAD - game controllers are unavailable: ") + SDL_GetError());
        return;
    }
    sdlReady_ = true;
    const std::filesystem::path db = Paths::ContentPath() / "gamecontrollerdb.txt";
    std::error_code ec;
    // The mapping file is optional: a missing one is passed over silently, and the error code
    // keeps the file test from throwing.
    if (std::filesystem::is_regular_file(db, ec) &&
        SDL_GameControllerAddMappingsFromFile(db.c_str()) < 0)
        Log::Warning("GAMEPAD - cannot read controller mappings " + db.string() + ": " +
                     SDL_GetError());
}

GamepadInput::~GamepadInput() {
    // Controllers must be closed before the subsystem quits. Left to member destruction, they
    // would be closed after it.
    pads_.clear();
    if (sdlReady_) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

std::vector<std::string> GamepadInput::ConnectedNames() const {
    std::vector<std::string> names;
    for (const auto& p : pads_)
        names.push_back(p->name);
    return names;
}

void GamepadInput::Detect() {
    std::erase_if(pads_, [](const std::unique_ptr<Opened>& p) {
        if (SDL_GameControllerGetAttached(p->controller)) return false;
        Log::Info("GAMEPAD - disconnected " + p->name);
        return true;
    });
    const int count = SDL_NumJoysticks();
    for (int i = 0; i < count; ++i) {
        // The index i can shift as devices come and go; the instance id stays with a device while
        // it is connected, so that is what identifies open pads.
        const SDL_JoystickID id = SDL_JoystickGetDeviceInstanceID(i);
        if (!SDL_IsGameController(i) ||
            std::any_of(pads_.begin(), pads_.end(), [id](const auto& p) { return p->id == id; }))
            continue;
        auto pad = std::make_unique<Opened>();
        pad->controller = SDL_GameControllerOpen(i);
        if (!pad->controller) continue;
        pad->id = id;
        const char* name = SDL_GameControllerName(pad->controller);
        pad->name = name ? name : "game controller";
        Log::Info("GAMEPAD - connected " + pad->name);
        pads_.push_back(std::move(pad));
    }
}

void GamepadInput::OnInput() {
    if (!sdlReady_) return;
    // Updating the controllers also lets SDL notice devices coming and going.
    SDL_GameControllerUpdate();
    Detect();
    std::vector<GamepadKeys::Pad> states;
    for (const auto& p : pads_) {
        GamepadKeys::Pad s;
        s.id = p->id;
        for (int b = 0; b < GamepadKeys::kButtons; ++b)
            s.buttons[static_cast<std::size_t>(b)] =
                SDL_GameControllerGetButton(p->controller,
                                            static_cast<SDL_GameControllerButton>(b)) != 0;
        // SDL axes run from -32768 to 32767, so the negative end comes out a hair below -1.
        const auto axis = [&](SDL_GameControllerAxis a) {
            return static_cast<float>(SDL_GameControllerGetAxis(p->controller, a)) / 32767.0f;
        };
        s.leftX = axis(SDL_CONTROLLER_AXIS_LEFTX);
        s.leftY = axis(SDL_CONTROLLER_AXIS_LEFTY);
        s.leftTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERLEFT);
        s.rightTrigger = axis(SDL_CONTROLLER_AXIS_TRIGGERRIGHT);
        states.push_back(s);
    }
    InputState& input = runtime_->GetInput();
    // Runs even when no pad is left, because that call releases the keys of the last one
    // unplugged.
    for (InputEvent& e : keys_.Update(states))
        input.Push(std::move(e));
}

}  // namespace Engine
