#pragma once

#include <string>
#include <vector>

namespace Engine {

// Starts the program `argv[0]` (looked up on PATH) with the rest of `argv` as its arguments,
// handed over as they are: no shell reads them. Its standard streams go to /dev/null and it is
// reaped in the background; the caller does not wait for it. False, with `error`, when it
// could not be started.
bool SpawnDetached(const std::vector<std::string>& argv, std::string& error);

// Opens `url` in the desktop's web browser through xdg-open.
bool OpenInSystemBrowser(const std::string& url, std::string& error);

}  // namespace Engine
