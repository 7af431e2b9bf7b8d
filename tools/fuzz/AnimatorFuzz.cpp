// Fuzzes the animator controller reader: a refusal or a controller that passed its checks.
#include <cstddef>
#include <cstdint>

#include "FuzzInput.h"
#include "engine/animation/AnimatorController.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::QuietLog();
    const auto file = FuzzInput::Write("controller.json", FuzzInput::Text(data, size));
    if (auto controller = Engine::LoadAnimatorController(file)) {
        // What the loader hands out has passed Validate; checking it again must agree.
        auto copy = *controller;
        std::string error;
        if (!copy.Validate(error)) __builtin_trap();
    }
    return 0;
}
