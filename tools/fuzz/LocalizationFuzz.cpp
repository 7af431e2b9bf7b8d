// Fuzzes a localization term table: the input is the English table; terms are looked up and
// the input's own text is filled with parameters.
#include <cstddef>
#include <cstdint>
#include <string>

#include "FuzzInput.h"
#include "engine/localization/Localization.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::QuietLog();
    const auto text = FuzzInput::Text(data, size);
    FuzzInput::Write("localization/en.json", text);
    Engine::Localization localization;
    localization.SetFolder(FuzzInput::Folder() / "localization");
    (void)localization.Get("MENU_PLAY");
    (void)localization.HasTerm("FANFARE_PERFECT");
    const std::string value = "42";
    (void)Engine::Localization::ApplyParameters(
        text, [&](std::string_view name) { return name == "TARGET" ? &value : nullptr; });
    (void)Engine::Localization::LanguageFromLocale(text);
    return 0;
}
