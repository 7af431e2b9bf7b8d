#pragma once

#include <filesystem>
#include <string>

namespace Engine {

// Who the application is, for everything the engine names after it: the folders of its files
// (the XDG data, state and config homes; share/<name> when installed), the environment
// variables that override its folders and settings, and its window's title. The application
// sets it once at start-up, before any of those is used; until then a neutral one stands in.
struct AppIdentity {
    std::string name = "engine-app";        // a folder name: lower case, no separators
    std::string envPrefix = "ENGINE_APP_";  // before CONTENT_DIR, CONFIG_DIR and each setting
    std::string windowTitle = "Engine";
    // The build tree's own content and config folders, the last place they are looked for
    // (a build run where no folder beside the executable has them); empty for none.
    std::filesystem::path sourceContent;
    std::filesystem::path sourceConfig;
};

void SetAppIdentity(AppIdentity identity);
// A copy: the identity may be read from any thread.
AppIdentity CurrentAppIdentity();

}  // namespace Engine
