#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

// The engine's debug log: levels, to stderr and to a file in the XDG state folder.
namespace Engine::Log {

enum class Level { Debug = 0, Info = 1, Warning = 2, Error = 3, Off = 4 };

void Debug(std::string_view message);
void Info(std::string_view message);
void Warning(std::string_view message);
void Error(std::string_view message);
void Write(Level level, std::string_view message);

// Lines below this level are dropped (stderr and file alike).
void SetLevel(Level level);
Level GetLevel();
// Appends to this file from now on; an empty path closes it. Returns false when it cannot open.
// The file is owner-only (0600) and the folders made for it 0700.
bool OpenFile(const std::filesystem::path& file);
// $XDG_STATE_HOME/NAME/NAME.log (else ~/.local/state/...) for the application's NAME; empty
// with neither set.
std::filesystem::path DefaultFile();
// Tests capture lines here; an empty function restores stderr.
void SetSink(std::function<void(Level, std::string_view)> sink);

}  // namespace Engine::Log
