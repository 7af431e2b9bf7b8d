// The SDL_ttf and fontconfig functions the engine calls, each loading them on its first call.
//
// Text is measured and drawn only when a frame is drawn, and fontconfig reads its whole font
// catalogue when it starts: a headless run that draws nothing needs neither. So the game does
// not link them: these definitions stand in for their entry points, open the libraries with
// dlopen the first time one is called, and forward to the real function. The compiler checks
// each signature against the library's own declaration. A call to a function not listed here
// fails to link: add it with FORWARD below.
//
// Without them every call fails the way the library reports failure (TTF_Init's -1, a null
// font or pattern, FcFalse), the loader's line is logged once and no text shows.

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include "engine/platform/OnDemandLibraries.h"

// Neither header spells its soname; both have kept it through their current major version.
static_assert(SDL_TTF_MAJOR_VERSION == 2, "SDL_ttf's soname follows its major version");
static_assert(FC_MAJOR == 2, "fontconfig 2.x is libfontconfig.so.1");

namespace Engine {

OnDemandLibraries& TextLibraries() {
    // SDL_ttf brings SDL2, FreeType and HarfBuzz; SDL2 itself is the SDL stand-ins' to open.
    static OnDemandLibraries libraries("TEXT", {"libSDL2_ttf-2.0.so.0", "libfontconfig.so.1"});
    return libraries;
}

}  // namespace Engine

// Defines `name` with its declared parameters, forwarding the arguments; `failure` is what it
// gives without the libraries.
#define FORWARD(ret, name, params, args, failure)                                          \
    extern "C" ret name params {                                                           \
        static const auto real = Engine::TextLibraries().Function<decltype(&name)>(#name); \
        if (!real) return failure;                                                         \
        return real args;                                                                  \
    }

// SDL_ttf. TTF_GetError is SDL_GetError, so the failing start says why there.
extern "C" int TTF_Init(void) {
    static const auto real = Engine::TextLibraries().Function<decltype(&TTF_Init)>("TTF_Init");
    if (real) return real();
    SDL_SetError("SDL_ttf is not available");
    return -1;
}
FORWARD(void, TTF_Quit, (void), (), )
FORWARD(TTF_Font*, TTF_OpenFont, (const char* file, int ptsize), (file, ptsize), nullptr)
FORWARD(void, TTF_CloseFont, (TTF_Font * font), (font), )
FORWARD(void, TTF_SetFontHinting, (TTF_Font * font, int hinting), (font, hinting), )
FORWARD(int, TTF_SetFontSize, (TTF_Font * font, int ptsize), (font, ptsize), -1)
FORWARD(int, TTF_FontHeight, (const TTF_Font* font), (font), 0)
FORWARD(int, TTF_FontLineSkip, (const TTF_Font* font), (font), 0)
FORWARD(int, TTF_SizeUTF8, (TTF_Font * font, const char* text, int* w, int* h), (font, text, w, h),
        -1)
FORWARD(SDL_Surface*, TTF_RenderUTF8_Blended, (TTF_Font * font, const char* text, SDL_Color fg),
        (font, text, fg), nullptr)

// fontconfig
FORWARD(FcConfig*, FcInitLoadConfigAndFonts, (void), (), nullptr)
FORWARD(void, FcConfigDestroy, (FcConfig * config), (config), )
FORWARD(FcBool, FcConfigSubstitute, (FcConfig * config, FcPattern* p, FcMatchKind kind),
        (config, p, kind), FcFalse)
FORWARD(void, FcDefaultSubstitute, (FcPattern * pattern), (pattern), )
FORWARD(FcPattern*, FcFontMatch, (FcConfig * config, FcPattern* p, FcResult* result),
        (config, p, result), nullptr)
FORWARD(FcPattern*, FcPatternCreate, (void), (), nullptr)
FORWARD(void, FcPatternDestroy, (FcPattern * p), (p), )
FORWARD(FcBool, FcPatternAddInteger, (FcPattern * p, const char* object, int i), (p, object, i),
        FcFalse)
FORWARD(FcBool, FcPatternAddString, (FcPattern * p, const char* object, const FcChar8* s),
        (p, object, s), FcFalse)
FORWARD(FcResult, FcPatternGetString, (const FcPattern* p, const char* object, int n, FcChar8** s),
        (p, object, n, s), FcResultNoMatch)
