/*
 * Opens a set of shared libraries once and looks functions up across them. Find and the background
 * thread both go through Open, whose once-flag makes other callers wait; afterwards handles_ and
 * complete_ stay unchanged, so Find reads them without a lock.
 */
#include "engine/platform/OnDemandLibraries.h"

#include <dlfcn.h>

#include "engine/platform/Log.h"

namespace Engine {

OnDemandLibraries::OnDemandLibraries(std::string what, std::vector<std::string> sonames)
    : what_(std::move(what)), sonames_(std::move(sonames)) {}

OnDemandLibraries::~OnDemandLibraries() {
    // Never closed: code of theirs may still run from other objects' destructors.
    if (opener_.joinable()) opener_.join();
}

void OnDemandLibraries::Open() {
    std::call_once(openedOnce_, [this] {
        complete_ = true;
        for (const std::string& soname : sonames_) {
            void* handle = ::dlopen(soname.c_str(), RTLD_NOW | RTLD_LOCAL);
            if (!handle) {
                complete_ = false;
                const char* why = ::dlerror();
                Log::Error(what_ + " - cannot load " + soname + ": " +
                           (why ? why : "unknown error"));
                // The rest are still tried, so functions in the libraries that did open can be
                // found.
                continue;
            }
            handles_.push_back(handle);
        }
        opened_.store(true, std::memory_order_release);
    });
}

void* OnDemandLibraries::Find(const char* name) {
    Open();
    for (void* handle : handles_) {
        if (void* symbol = ::dlsym(handle, name)) return symbol;
    }
    // With a library missing, Open has already logged the cause, so the failed lookup adds
    // nothing.
    if (complete_) Log::Error(what_ + " - the libraries have no function " + name);
    return nullptr;
}

void OnDemandLibraries::OpenInBackground() {
    std::call_once(started_, [this] { opener_ = std::thread([this] { Open(); }); });
}

}  // namespace Engine
