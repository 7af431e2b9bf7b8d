#pragma once

#include <functional>
#include <string>
#include <vector>

namespace Engine {

// Screen-sleep policies, as the window layer honours them.
enum class SleepTimeout { NeverSleep = -1, SystemSetting = -2 };

// Per-runtime application services: frame rate, screen sleep, quitting, opening addresses.
class ApplicationState {
public:
    int targetFrameRate = -1;
    // The drawable size in pixels; the display keeps it current.
    int screenWidth = 1280;
    int screenHeight = 720;
    SleepTimeout sleepTimeout = SleepTimeout::SystemSetting;
    bool quitRequested = false;
    int exitCode = 0;
    // Set by the window layer; headless runs only record the address.
    std::function<void(const std::string&)> urlOpener;
    std::vector<std::string> openedUrls;
};

class Application {
public:
    static int TargetFrameRate();
    static void SetTargetFrameRate(int fps);
    static SleepTimeout GetSleepTimeout();
    static void SetSleepTimeout(SleepTimeout timeout);
    static void Quit(int exitCode = 0);
    static bool IsQuitting();
    // Only http and https addresses are opened; anything else is refused and logged.
    static bool OpenURL(const std::string& url);
    static bool IsHeadless();
};

}  // namespace Engine
