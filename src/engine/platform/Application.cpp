/*
 * Forwards static calls to the ApplicationState of the current Runtime, so settings and requests
 * belong to that runtime, not to the process. Quitting is only recorded here, as a flag and an
 * exit code. Opening an address checks it first, then records it and hands it to the opener if one
 * is set.
 */
#include "engine/platform/Application.h"

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine {
namespace {

ApplicationState& State() {
    return Runtime::Current().GetApplication();
}

// Addresses come from settings and content; only plain web pages are opened.
bool IsWebAddress(const std::string& url) {
    const bool scheme = url.rfind("https://", 0) == 0 || url.rfind("http://", 0) == 0;
    if (!scheme || url.size() > 2048) return false;
    for (const unsigned char ch : url) {
        if (ch <= 0x20 || ch == 0x7f) return false;
    }
    return true;
}

}  // namespace

int Application::TargetFrameRate() {
    return State().targetFrameRate;
}
void Application::SetTargetFrameRate(int fps) {
    State().targetFrameRate = fps;
}
SleepTimeout Application::GetSleepTimeout() {
    return State().sleepTimeout;
}
void Application::SetSleepTimeout(SleepTimeout timeout) {
    State().sleepTimeout = timeout;
}

void Application::Quit(int exitCode) {
    State().quitRequested = true;
    State().exitCode = exitCode;
}

bool Application::IsQuitting() {
    return State().quitRequested;
}
bool Application::IsHeadless() {
    return Runtime::Current().Config().headless;
}

bool Application::OpenURL(const std::string& url) {
    if (!IsWebAddress(url)) {
        Log::Warning("APPLICATION - refused to open an address that is not a web page");
        return false;
    }
    ApplicationState& s = State();
    // Recorded before the opener is looked at, so without one the call still keeps the address and
    // returns true.
    s.openedUrls.push_back(url);
    if (s.urlOpener) s.urlOpener(url);
    return true;
}

}  // namespace Engine
