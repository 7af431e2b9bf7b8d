// The SDL_image functions the engine calls, each loading SDL_image on its first call.
//
// SDL_image brings the TIFF, WebP and JPEG libraries with it (seven libraries in all), while
// the game only reads and writes the odd PNG (thumbnails, screenshots), never before its first
// frame. So the game does not link it: these stand in for its entry points and forward to the
// real ones, opened with dlopen on the first call. A call to an SDL_image function not listed
// here fails to link: add it below. Without the library the calls fail as SDL_image reports
// failure, logged.

#include <SDL_image.h>

#include "engine/platform/OnDemandLibraries.h"

namespace Engine {

OnDemandLibraries& ImageLibraries() {
    static OnDemandLibraries libraries("IMAGE", {"libSDL2_image-2.0.so.0"});
    return libraries;
}

}  // namespace Engine

extern "C" {

SDL_Surface* IMG_Load(const char* file) {
    static const auto real = Engine::ImageLibraries().Function<decltype(&IMG_Load)>("IMG_Load");
    if (real) return real(file);
    SDL_SetError("SDL_image is not available");
    return nullptr;
}

SDL_Surface* IMG_Load_RW(SDL_RWops* src, int freesrc) {
    static const auto real =
        Engine::ImageLibraries().Function<decltype(&IMG_Load_RW)>("IMG_Load_RW");
    if (real) return real(src, freesrc);
    // As SDL_image would: the stream is still closed when asked.
    if (src && freesrc) SDL_RWclose(src);
    SDL_SetError("SDL_image is not available");
    return nullptr;
}

int IMG_SavePNG(SDL_Surface* surface, const char* file) {
    static const auto real =
        Engine::ImageLibraries().Function<decltype(&IMG_SavePNG)>("IMG_SavePNG");
    if (real) return real(surface, file);
    SDL_SetError("SDL_image is not available");
    return -1;
}

}  // extern "C"
