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

namespace Engine {
namespace {

// Sets environment variables for one test and puts the old values back afterwards.
class Environment {
public:
    void Set(const char* name, const char* value) {
        const char* old = std::getenv(name);
        saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
        if (value)
            ::setenv(name, value, 1);
        else
            ::unsetenv(name);
    }
    ~Environment() {
        for (auto it = saved_.rbegin(); it != saved_.rend(); ++it) {
            if (it->second)
                ::setenv(it->first.c_str(), it->second->c_str(), 1);
            else
                ::unsetenv(it->first.c_str());
        }
    }

private:
    std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

struct AppIdentityTest : ::testing::Test {
    void SetUp() override {
        SetAppIdentity({.name = "tideway", .envPrefix = "TIDEWAY_", .windowTitle = "Tideway"});
        Paths::ResetToDefaults();
    }
    void TearDown() override {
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
    env.Set("TIDEWAY_CONTENT_DIR", "/x/content");
    env.Set("TIDEWAY_CONFIG_DIR", "/x/settings");
    env.Set("TIDEWAY_SERVER_HOST", "from-env");
    EXPECT_EQ(WindowState::DefaultFile(), "/x/config/tideway/window.json");
    EXPECT_EQ(Log::DefaultFile(), "/x/state/tideway/tideway.log");
    EXPECT_EQ(Paths::PersistentDataPath(), "/x/data/tideway");
    EXPECT_EQ(Paths::ContentPath(), "/x/content");
    EXPECT_EQ(Paths::ConfigPath(), "/x/settings");
    Settings::Set("server_host", "from-file");
    EXPECT_EQ(Settings::Get("server_host"), "from-env");
}

TEST_F(AppIdentityTest, WithoutXdgFoldersTheHomeFolderHoldsThem) {
    if (!std::getenv("HOME")) GTEST_SKIP() << "no HOME";
    const std::string home = std::getenv("HOME");
    env.Set("XDG_CONFIG_HOME", "config");  // the XDG rule: a relative folder is not one
    env.Set("XDG_STATE_HOME", nullptr);
    env.Set("XDG_DATA_HOME", nullptr);
    EXPECT_EQ(WindowState::DefaultFile(), home + "/.config/tideway/window.json");
    EXPECT_EQ(Log::DefaultFile(), home + "/.local/state/tideway/tideway.log");
    EXPECT_EQ(Paths::PersistentDataPath(), home + "/.local/share/tideway");
}

}  // namespace
}  // namespace Engine
