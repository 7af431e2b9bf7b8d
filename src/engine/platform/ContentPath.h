#pragma once

#include <filesystem>
#include <optional>
#include <string>

// Paths that content files name (a sprite, a sound clip, a rig part's picture) are relative to
// the content folder and must stay inside it, so a data file cannot make the game read
// anything else on the machine.
namespace Engine::ContentPath {

// Relative, not empty and without a ".." part: what a content file may write.
bool IsRelative(const std::filesystem::path& path);

// `relative` under `root`, with symlinks followed, when it is a content-relative path that
// still lands inside `root` (the file need not exist yet); else nothing with `error` saying why.
std::optional<std::filesystem::path> Resolve(const std::filesystem::path& root,
                                             const std::filesystem::path& relative,
                                             std::string& error);

}  // namespace Engine::ContentPath
