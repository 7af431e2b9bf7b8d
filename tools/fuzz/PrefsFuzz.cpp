// Fuzzes the preferences file as a launch meets it: read, a few typed look-ups, a change and
// a save, then the saved file read back. A refused file must be moved aside, never lost.
#include <cstddef>
#include <cstdint>
#include <fstream>
#include <iterator>
#include <string>

#include "FuzzInput.h"
#include "engine/platform/Paths.h"
#include "engine/platform/PlayerPrefs.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzInput::QuietLog();
    const auto folder = FuzzInput::Folder() / "prefs";
    std::filesystem::remove_all(folder);
    Engine::Paths::SetPersistentDataPath(folder);
    FuzzInput::Write("prefs/prefs.json", FuzzInput::Text(data, size));
    Engine::PlayerPrefs::Reload();
    (void)Engine::PlayerPrefs::GetInt("MusicSettings", 1);
    (void)Engine::PlayerPrefs::GetFloat("SoundSettings", 1.0f);
    (void)Engine::PlayerPrefs::GetString("Language");
    // A text that is not UTF-8 must still save.
    Engine::PlayerPrefs::SetString("FuzzKey",
                                   std::string(FuzzInput::Text(data, size).substr(0, 8)));
    if (!Engine::PlayerPrefs::Save()) __builtin_trap();
    // A refused file is kept byte for byte beside the new one.
    std::ifstream kept(folder / "prefs.json.unreadable-1", std::ios::binary);
    if (kept) {
        const std::string bytes((std::istreambuf_iterator<char>(kept)), {});
        if (bytes != FuzzInput::Text(data, size)) __builtin_trap();
    }
    Engine::PlayerPrefs::Reload();
    if (!Engine::PlayerPrefs::HasKey("FuzzKey")) __builtin_trap();
    return 0;
}
