// Preloaded into the game by tests/packaging/missing-libraries: dlopen fails for every soname
// listed in GORSEFIELD_HIDDEN_LIBRARIES (separated by colons), as on a system without them.

#include <dlfcn.h>

#include <cstdlib>
#include <cstring>
#include <string_view>

extern "C" void* dlopen(const char* file, int mode) {
    using Open = void* (*)(const char*, int);
    static const auto real = reinterpret_cast<Open>(::dlsym(RTLD_NEXT, "dlopen"));
    const char* hidden = std::getenv("GORSEFIELD_HIDDEN_LIBRARIES");
    if (file && hidden) {
        std::string_view rest(hidden);
        while (!rest.empty()) {
            const auto colon = rest.find(':');
            if (rest.substr(0, colon) == file) return nullptr;  // dlerror() then says nothing
            if (colon == std::string_view::npos) break;
            rest.remove_prefix(colon + 1);
        }
    }
    return real(file, mode);
}
