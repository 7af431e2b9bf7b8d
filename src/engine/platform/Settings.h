#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

// Deployment settings: a flat JSON object of strings ("config/settings.json" by default).
// An environment variable <PREFIX><KEY IN UPPER CASE> (the application's prefix, see
// AppIdentity) overrides the file, so a deployment can keep secrets out of files.
namespace Engine::Settings {

// Replaces the loaded values; false (with `error` naming the file) when missing or malformed.
bool Load(const std::filesystem::path& file, std::string& error);
std::optional<std::string> Get(std::string_view key);
std::string GetOr(std::string_view key, std::string_view fallback);
void Set(std::string_view key, std::string_view value);
void Clear();

}  // namespace Engine::Settings
