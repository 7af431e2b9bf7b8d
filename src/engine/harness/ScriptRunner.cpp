/*
 * Carries out script commands by turning them into input events. AddCommand files a command under
 * its name twice, its argument check in commands_ and its handler in handlers_, and AddBuiltIns
 * does so for the engine's own set. After Load, OnInput calls the handler at next_ and keeps going
 * through the script until one answers Wait, so several finished commands can share a frame.
 * Handlers keep no state between calls: they work out their progress from the CommandContext
 * rebuilt on each call. They push events to the runtime's input queue rather than changing input
 * state, and the queue spreads a press and its release over frames.
 */
#include "engine/harness/ScriptRunner.h"

#include <algorithm>
#include <cctype>

#include "engine/core/Runtime.h"
#include "engine/input/GamepadInput.h"
#include "engine/platform/Log.h"

namespace Engine::Harness {
namespace {

// The swipe handler covers this distance in kSwipeFrames equal moves, so each move is 300 / 5 = 60
// pixels.
constexpr float kSwipeLength = 300.0f;  // pixels, far past any swipe threshold
constexpr int kSwipeFrames = 5;

// The lambda takes unsigned char because std::tolower is undefined for negative char values.
std::string Lower(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return s;
}

// Case does not matter, so "Left" works too. Up is +y because screen positions have their origin
// at the bottom left. An unknown name gives nothing, which the swipe command's argument check
// turns into an error text.
std::optional<Vector2> SwipeDirection(const std::string& name) {
    const std::string n = Lower(name);
    if (n == "left") return Vector2{-1, 0};
    if (n == "right") return Vector2{1, 0};
    if (n == "up") return Vector2{0, 1};
    if (n == "down") return Vector2{0, -1};
    return std::nullopt;
}

// Builds a check for `leading` arguments followed by either nothing or an x y pair. With leading =
// 1, one or three arguments pass and two fail.
ArgumentCheck OptionalPoint(std::size_t leading, ArgumentCheck leadingCheck = nullptr) {
    return [=](const std::vector<std::string>& args) -> std::optional<std::string> {
        // The count has to be settled first: the iterator range handed to leadingCheck below needs
        // at least `leading` arguments.
        if (args.size() != leading && args.size() != leading + 2)
            return "expects " + std::to_string(leading) + " argument(s), then optionally x y";
        if (leadingCheck) {
            if (auto e = leadingCheck({args.begin(), args.begin() + static_cast<long>(leading)}))
                return e;
        }
        // Runs zero times when no point was given, otherwise exactly twice, for x and y.
        for (std::size_t i = leading; i < args.size(); ++i) {
            if (auto e = CheckNumberIn(args[i], -kMaxScreenCoordinate, kMaxScreenCoordinate,
                                       "a screen coordinate"))
                return e;
        }
        return std::nullopt;
    };
}

void Push(Runtime& r, InputEvent::Kind kind, Vector2 at) {
    InputEvent e;
    e.kind = kind;
    e.position = at;
    r.GetInput().Push(std::move(e));
}

}  // namespace

// Counts in the runtime's own time, from the frame in which the command was first called.
double CommandContext::Elapsed() const {
    return runtime.GetTime().now - startTime;
}

// Precondition: the arguments have passed a check such as OptionalPoint, since the parsed numbers
// are dereferenced without a test. `first` is the index of x, so "hold 2 100 50" is read with
// first = 1.
Vector2 PointerPosition(Runtime& runtime, const std::vector<std::string>& args, std::size_t first) {
    if (args.size() >= first + 2)
        return {static_cast<float>(*ParseNumber(args[first])),
                static_cast<float>(*ParseNumber(args[first + 1]))};
    return {runtime.GetApplication().screenWidth * 0.5f,
            runtime.GetApplication().screenHeight * 0.5f};
}

ScriptRunner::ScriptRunner() {
    AddBuiltIns();
}

// Adding a name again replaces its handler. The name is copied into commands_ first and only then
// moved into the handlers_ key; the other way round, commands_ would get a moved-from string.
void ScriptRunner::AddCommand(std::string name, ArgumentCheck check, CommandHandler handler,
                              bool restOfLineIsOneArgument) {
    commands_.Add(name, std::move(check), restOfLineIsOneArgument);
    handlers_[std::move(name)] = std::move(handler);
}

// Clearing started_ makes the next OnInput take a new start time, even if the previous script was
// dropped in the middle of a wait. Errors from the previous script are lost here, so read them
// before loading.
void ScriptRunner::Load(Script script) {
    script_ = std::move(script);
    next_ = 0;
    started_ = false;
    errors_.clear();
}

std::string ScriptRunner::Position() const {
    // Past the last command there is no entry at next_ to read.
    if (Finished()) return script_.file + ": end";
    const ScriptCommand& c = script_.commands[next_];
    return script_.file + ":" + std::to_string(c.line) + ": " + c.name;
}

void ScriptRunner::OnInput() {
    Runtime& runtime = Runtime::Current();
    // Checked before each command, so nothing after "quit" runs, even in the same frame.
    while (!Finished() && !runtime.GetApplication().quitRequested) {
        const ScriptCommand& command = script_.commands[next_];
        // The start time is taken once per command and kept through its waits. A command that
        // follows a finished one in the same frame starts at that same time.
        if (!started_) {
            started_ = true;
            startTime_ = runtime.GetTime().now;
            frames_ = 0;
        }
        // A fresh context for each call: whatever a handler writes to it, such as error, is gone
        // by the next frame. `first` holds until the command has waited once.
        CommandContext ctx{runtime, command, frames_ == 0, startTime_, frames_, {}};
        // at() throws for a name without a handler, so a loaded script may use only names
        // registered through AddCommand.
        const StepResult result = handlers_.at(command.name)(ctx);
        // Keeps next_ and started_ as they are, so the next frame calls the same command again
        // with frames one higher.
        if (result == StepResult::Wait) {
            ++frames_;
            return;
        }
        if (result == StepResult::Fail) {
            const std::string message = script_.file + ":" + std::to_string(command.line) + ": " +
                                        command.name + ": " + ctx.error;
            Log::Error("HARNESS - " + message);
            errors_.push_back(message);
        }
        // Reached for both Done and Fail: a failed command is skipped, not repeated.
        ++next_;
        started_ = false;
    }
}

void ScriptRunner::AddBuiltIns() {
    AddCommand("wait", ExpectSeconds(), [](CommandContext& c) {
        const double seconds = *ParseNumber(c.command.args[0]);
        // The small tolerance absorbs rounding in the time difference: "wait 0.5" ends at
        // 0.4999995 elapsed instead of costing another frame.
        return c.Elapsed() + 1e-6 >= seconds ? StepResult::Done : StepResult::Wait;
    });
    AddCommand("tap", OptionalPoint(0), [](CommandContext& c) {
        const Vector2 at = PointerPosition(c.runtime, c.command.args, 0);
        // Both events are queued at once. InputState lets the pointer change once a frame, so the
        // game still sees the press and the release in separate frames.
        Push(c.runtime, InputEvent::Kind::PointerDown, at);
        Push(c.runtime, InputEvent::Kind::PointerUp, at);
        return StepResult::Done;
    });
    AddCommand("hold", OptionalPoint(1, ExpectSeconds()), [](CommandContext& c) {
        const Vector2 at = PointerPosition(c.runtime, c.command.args, 1);
        // Pressing only on the first call matters, because the handler runs again every frame
        // until the time is up.
        if (c.first) Push(c.runtime, InputEvent::Kind::PointerDown, at);
        if (c.Elapsed() + 1e-6 < *ParseNumber(c.command.args[0])) return StepResult::Wait;
        Push(c.runtime, InputEvent::Kind::PointerUp, at);
        return StepResult::Done;
    });
    const ArgumentCheck direction =
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.empty() || !SwipeDirection(args[0])) return "expects left, right, up or down";
        return std::nullopt;
    };
    AddCommand("swipe", OptionalPoint(1, direction), [](CommandContext& c) {
        const Vector2 from = PointerPosition(c.runtime, c.command.args, 1);
        const Vector2 dir = *SwipeDirection(c.command.args[0]);
        // The press gets a frame to itself; the moves start with the next call, when frames is 1.
        if (c.first) {
            Push(c.runtime, InputEvent::Kind::PointerDown, from);
            return StepResult::Wait;
        }
        // Measured from the start point rather than the last one, so steps don't accumulate error.
        // Going right from x = 100, frames 1 to 5 give 160, 220, 280, 340 and 400, and the release
        // follows in the same call as the last move.
        const Vector2 at =
            from + dir * (kSwipeLength * static_cast<float>(c.frames) / kSwipeFrames);
        Push(c.runtime, InputEvent::Kind::PointerMove, at);
        if (c.frames < kSwipeFrames) return StepResult::Wait;
        Push(c.runtime, InputEvent::Kind::PointerUp, at);
        return StepResult::Done;
    });
    AddCommand("key", ExpectCount(1, 1), [](CommandContext& c) {
        for (const auto kind : {InputEvent::Kind::KeyDown, InputEvent::Kind::KeyUp}) {
            InputEvent e;
            e.kind = kind;
            e.key = c.command.args[0];
            c.runtime.GetInput().Push(std::move(e));
        }
        return StepResult::Done;
    });
    // The rest of the line, as a keyboard's text input composes it, in one frame.
    AddCommand(
        "type", ExpectCount(1, 1),
        [](CommandContext& c) {
            InputEvent e;
            e.kind = InputEvent::Kind::Text;
            e.key = c.command.args[0];
            c.runtime.GetInput().Push(std::move(e));
            return StepResult::Done;
        },
        true);
    // The scripted gamepad: its buttons reach the game as a real pad's do, as "Pad:" keys.
    const ArgumentCheck padButton =
        [](const std::vector<std::string>& args) -> std::optional<std::string> {
        if (args.empty() || args.size() > 2) return "expects a button, then optionally seconds";
        if (!GamepadKeys::IsButtonName(args[0]))
            return "\"" + args[0] + "\" is not a gamepad button (a, b, start, dpup...)";
        // The seconds are checked by the same rule as "wait", passed on as a list of one.
        if (args.size() == 2) return ExpectSeconds()({args[1]});
        return std::nullopt;
    };
    AddCommand("pad", padButton, [](CommandContext& c) {
        const auto push = [&](InputEvent::Kind kind) {
            InputEvent e;
            e.kind = kind;
            e.key = "Pad:" + c.command.args[0];
            c.runtime.GetInput().Push(std::move(e));
        };
        if (c.first) push(InputEvent::Kind::KeyDown);
        // Without a duration this is 0, so the release is queued right behind the press, and
        // InputState moves it to the next frame.
        const double seconds = c.command.args.size() == 2 ? *ParseNumber(c.command.args[1]) : 0.0;
        if (c.Elapsed() + 1e-6 < seconds) return StepResult::Wait;
        push(InputEvent::Kind::KeyUp);
        return StepResult::Done;
    });
    AddCommand("quit", ExpectCount(0, 0), [](CommandContext& c) {
        c.runtime.GetApplication().quitRequested = true;
        return StepResult::Done;
    });
}

}  // namespace Engine::Harness
