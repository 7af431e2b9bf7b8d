#pragma once

#include <cstdlib>
#include <string>

namespace Gorsefield::Testing {

// Points the game's settings elsewhere for one run, through the environment as a deployment
// would, and puts them back afterwards.
class SettingsOverride {
public:
    SettingsOverride(const std::string& probe, const std::string& time,
                     const char* timeoutMs = "400") {
        ::setenv("GORSEFIELD_CONNECTIVITY_PROBE_HOST", probe.c_str(), 1);
        ::setenv("GORSEFIELD_SERVER_TIME_HOST", time.c_str(), 1);
        ::setenv("GORSEFIELD_NETWORK_TIMEOUT_MS", timeoutMs, 1);
    }
    ~SettingsOverride() {
        ::unsetenv("GORSEFIELD_CONNECTIVITY_PROBE_HOST");
        ::unsetenv("GORSEFIELD_SERVER_TIME_HOST");
        ::unsetenv("GORSEFIELD_NETWORK_TIMEOUT_MS");
    }
    SettingsOverride(const SettingsOverride&) = delete;
    SettingsOverride& operator=(const SettingsOverride&) = delete;
};

}  // namespace Gorsefield::Testing
