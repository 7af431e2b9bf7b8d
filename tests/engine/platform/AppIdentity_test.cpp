/*
 * Checks that an application's name and variable prefix shape the engine's default folders, files
 * and environment lookups. The fixture installs an identity before each test and puts the default
 * one back afterwards. Each test then sets environment variables through env and reads the
 * resulting paths and settings.
 */
#include "engine/platform/AppIdentity.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/platform/Paths.h"
#include "engine/platform/Settings.h"
#include "engine/platform/WindowState.h"
#include "engine/support/ScopedEnvironment.h"

namespace Engine {
namespace {

using Environment = Testing::ScopedEnvironment;

struct AppIdentityTest : ::testing::Test {
    void SetUp() override {
        SetAppIdentity({.name = "tideway", .envPrefix = "TIDEWAY_", .windowTitle = "Tideway"});
        Paths::ResetToDefaults();
    }
    void TearDown() override {
        // The identity, paths and settings are shared by the whole process, so they are put back
        // for the tests that follow.
        SetAppIdentity({});
        Paths::ResetToDefaults();
        Settings::Clear();
    }
    Environment env;
};

// Every file and variable the engine names is named after the application it was given.
TEST_F(AppIdentityTest, FoldersAndVariablesAreNamedAfterTheApplication) {
    env.Set("XDG_CONFIG_HOME", "/x/config");
    env.Set("XDG_STATE_HOME", "/x/state");
    env.Set("XDG_DATA_HOME", "/x/data");
    // Unlike the XDG folders, which get the application's name appended, the two prefixed folder
    // variables are used exactly as given.
    env.Set("TIDEWAY_CONTENT_DIR", "/x/content");
    env.Set("TIDEWAY_CONFIG_DIR", "/x/settings");
    env.Set("TIDEWAY_SERVER_HOST", "from-env");
    EXPECT_EQ(WindowState::DefaultFile(), "/x/config/tideway/window.json");
    EXPECT_EQ(Log::DefaultFile(), "/x/state/tideway/tideway.log");
    EXPECT_EQ(Paths::PersistentDataPath(), "/x/data/tideway");
    EXPECT_EQ(Paths::ContentPath(), "/x/content");
    EXPECT_EQ(Paths::ConfigPath(), "/x/settings");
    Settings::Set("server_host", "from-file");
    // The key "server_host" is matched by the prefix plus its upper-case form, and the environment
    // wins over the stored value.
    EXPECT_EQ(Settings::Get("server_host"), "from-env");
}

TEST_F(AppIdentityTest, WithoutXdgFoldersTheHomeFolderHoldsThem) {
    if (!std::getenv("HOME")) GTEST_SKIP() << "no HOME";
    const std::string home = std::getenv("HOME");
    env.Set("XDG_CONFIG_HOME", "config");  // the XDG rule: a relative folder is not one
    // An unset variable and a relative one must lead to the same kind of fallback under the home
    // folder.
    env.Unset("XDG_STATE_HOME");
    env.Unset("XDG_DATA_HOME");
    EXPECT_EQ(WindowState::DefaultFile(), home + "/.config/tideway/window.json");
    EXPECT_EQ(Log::DefaultFile(), home + "/.local/state/tideway/tideway.log");
    EXPECT_EQ(Paths::PersistentDataPath(), home + "/.local/share/tideway");
}

}  // namespace
}  // namespace Engine
