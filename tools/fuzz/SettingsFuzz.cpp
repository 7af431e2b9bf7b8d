// Fuzzes the deployment settings file: a flat object of strings or a clear refusal.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/platform/Settings.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto file = FuzzInput::Write("settings.json", FuzzInput::Text(data, size));
    std::string error;
    const bool loaded = Engine::Settings::Load(file, error);
    if (!loaded && error.empty()) __builtin_trap();  // a refusal says why
    (void)Engine::Settings::GetOr("ADS_GAME_ID", "");
    Engine::Settings::Clear();
    return 0;
}
