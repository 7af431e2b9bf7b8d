#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Engine {

// Shared libraries opened with dlopen the first time one of their functions is needed rather
// than linked: a process that never calls them never pays for loading them and the libraries
// they bring. The game's stand-ins for FFmpeg, curl, SDL2, SDL_image, SDL_ttf with fontconfig
// and librsvg use these (the platform's *OnFirstUse.cpp).
class OnDemandLibraries {
public:
    // `what` names them in the log ("VIDEO", "NETWORK"); the sonames open in order.
    OnDemandLibraries(std::string what, std::vector<std::string> sonames);
    OnDemandLibraries(const OnDemandLibraries&) = delete;
    OnDemandLibraries& operator=(const OnDemandLibraries&) = delete;
    ~OnDemandLibraries();

    // The function `name` from the first library that has it, opening them all first (once,
    // from any thread); null, logged, when none has it.
    void* Find(const char* name);
    // The same, as the function pointer type `F` the stand-in declares (decltype(&name)).
    template <typename F>
    F Function(const char* name) {
        return reinterpret_cast<F>(Find(name));
    }
    // Opens them now on a thread of their own, so a first call later finds them ready. The
    // thread is joined when this goes.
    void OpenInBackground();
    // Opens them now on the calling thread (once, from any thread; later calls wait for it).
    void Open();
    // Whether they have been opened (or tried), without opening them.
    bool Opened() const { return opened_.load(std::memory_order_acquire); }

private:
    std::string what_;
    std::vector<std::string> sonames_;
    std::vector<void*> handles_;
    bool complete_ = false;
    std::once_flag openedOnce_;
    std::atomic<bool> opened_ = false;
    std::once_flag started_;
    std::thread opener_;  // last: joined before the handles go
};

// The video, network, SDL, image, text and vector art libraries (FFmpeg, curl, SDL2, SDL_image,
// SDL_ttf with fontconfig, librsvg with cairo), for the stand-ins and the launch.
OnDemandLibraries& VideoLibraries();
OnDemandLibraries& NetworkLibraries();
OnDemandLibraries& SdlLibraries();
OnDemandLibraries& ImageLibraries();
OnDemandLibraries& TextLibraries();
OnDemandLibraries& VectorArtLibraries();

}  // namespace Engine
