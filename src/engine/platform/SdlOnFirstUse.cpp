// The SDL2 functions the engine calls, each loading SDL2 on its first call.
//
// SDL2 brings the X, Wayland, D-Bus and sound server libraries with it (about thirty shared
// libraries, half of a start-up's dynamic linking), while a headless run that draws nothing never
// calls it. So the game does not link SDL2: these definitions stand in for its entry points, open
// it with dlopen the first time one is called, and forward to the real function. The compiler
// checks each signature against SDL's own declaration. A call to an SDL function not listed here
// (or a header macro naming one, as SDL_BlitSurface names SDL_UpperBlit) fails to link: add it
// with FORWARD below.
//
// Without SDL2 every call fails the way SDL reports failure (a null pointer, a negative code,
// SDL_FALSE), SDL_GetError says why and the loader's line is logged once: the window or the
// headless frame cannot be made, and the game says so and ends.
//
// SDL_image and SDL_ttf, opened with dlopen too, must bind to the real SDL2 and never to these:
// a program exports a function of its own only when a library it links calls one by that name
// (as Box2D calls the engine's b2Timer) or when built to export them all, and neither holds for
// SDL's (OnDemandLibraries_test checks).

#include <SDL.h>

#include <cstdarg>
#include <cstdio>
#include <type_traits>

#include "engine/platform/OnDemandLibraries.h"

// SDL2's soname has kept "2.0.so.0" through every 2.x release.
static_assert(SDL_MAJOR_VERSION == 2, "SDL's soname follows its major version");

namespace Engine {

OnDemandLibraries& SdlLibraries() {
    static OnDemandLibraries libraries("SDL", {"libSDL2-2.0.so.0"});
    return libraries;
}

}  // namespace Engine

namespace {

constexpr const char* kUnavailable = "SDL2 is not available";

// What a call gives when SDL2 is not there: SDL's own failure for that return type.
template <typename R>
R Unavailable() {
    if constexpr (std::is_void_v<R>) {
        return;
    } else if constexpr (std::is_same_v<R, const char*>) {
        return "";  // SDL's answer for a name it does not know
    } else if constexpr (std::is_pointer_v<R>) {
        return nullptr;
    } else if constexpr (std::is_same_v<R, SDL_bool>) {
        return SDL_FALSE;
    } else if constexpr (std::is_same_v<R, int>) {
        return -1;  // SDL's error codes are negative; an invalid joystick id is -1
    } else {
        static_assert(std::is_unsigned_v<R> || std::is_same_v<R, Sint16>,
                      "give this return type a failure value");
        return 0;  // no flags, no window or device id, a released button, a centred axis
    }
}

}  // namespace

// Defines `name` with its declared parameters, forwarding the arguments.
#define FORWARD(ret, name, params, args)                                                  \
    extern "C" ret name params {                                                          \
        static const auto real = Engine::SdlLibraries().Function<decltype(&name)>(#name); \
        if (!real) return Unavailable<ret>();                                             \
        return real args;                                                                 \
    }

extern "C" {

const char* SDL_GetError(void) {
    static const auto real =
        Engine::SdlLibraries().Function<decltype(&SDL_GetError)>("SDL_GetError");
    return real ? real() : kUnavailable;
}

// SDL keeps the message formatted; it is formatted here and handed over whole.
int SDL_SetError(const char* fmt, ...) {
    static const auto real =
        Engine::SdlLibraries().Function<decltype(&SDL_SetError)>("SDL_SetError");
    if (!real) return -1;
    char message[1024];
    va_list args;
    va_start(args, fmt);
    std::vsnprintf(message, sizeof message, fmt, args);
    va_end(args);
    return real("%s", message);
}

// Asking what is running never loads SDL2: before it is loaded nothing is.
Uint32 SDL_WasInit(Uint32 flags) {
    if (!Engine::SdlLibraries().Opened()) return 0;
    static const auto real = Engine::SdlLibraries().Function<decltype(&SDL_WasInit)>("SDL_WasInit");
    return real ? real(flags) : 0;
}

// No events without SDL2 (a -1 would read as one).
int SDL_PollEvent(SDL_Event* event) {
    static const auto real =
        Engine::SdlLibraries().Function<decltype(&SDL_PollEvent)>("SDL_PollEvent");
    return real ? real(event) : 0;
}

}  // extern "C"

FORWARD(void, SDL_CloseAudioDevice, (SDL_AudioDeviceID dev), (dev))
FORWARD(SDL_Surface*, SDL_ConvertSurfaceFormat,
        (SDL_Surface * src, Uint32 pixel_format, Uint32 flags), (src, pixel_format, flags))
FORWARD(SDL_Surface*, SDL_CreateRGBSurfaceWithFormat,
        (Uint32 flags, int width, int height, int depth, Uint32 format),
        (flags, width, height, depth, format))
FORWARD(SDL_Surface*, SDL_CreateRGBSurfaceWithFormatFrom,
        (void* pixels, int width, int height, int depth, int pitch, Uint32 format),
        (pixels, width, height, depth, pitch, format))
FORWARD(SDL_Renderer*, SDL_CreateRenderer, (SDL_Window * window, int index, Uint32 flags),
        (window, index, flags))
FORWARD(SDL_Renderer*, SDL_CreateSoftwareRenderer, (SDL_Surface * surface), (surface))
FORWARD(SDL_Texture*, SDL_CreateTexture,
        (SDL_Renderer * renderer, Uint32 format, int access, int w, int h),
        (renderer, format, access, w, h))
FORWARD(SDL_Window*, SDL_CreateWindow,
        (const char* title, int x, int y, int w, int h, Uint32 flags), (title, x, y, w, h, flags))
FORWARD(void, SDL_DestroyRenderer, (SDL_Renderer * renderer), (renderer))
FORWARD(void, SDL_DestroyTexture, (SDL_Texture * texture), (texture))
FORWARD(void, SDL_DestroyWindow, (SDL_Window * window), (window))
FORWARD(void, SDL_DisableScreenSaver, (), ())
FORWARD(void, SDL_EnableScreenSaver, (), ())
FORWARD(void, SDL_FreeSurface, (SDL_Surface * surface), (surface))
FORWARD(void*, SDL_GL_GetProcAddress, (const char* proc), (proc))
FORWARD(int, SDL_GameControllerAddMappingsFromRW, (SDL_RWops * rw, int freerw), (rw, freerw))
FORWARD(void, SDL_GameControllerClose, (SDL_GameController * gamecontroller), (gamecontroller))
FORWARD(SDL_bool, SDL_GameControllerGetAttached, (SDL_GameController * gamecontroller),
        (gamecontroller))
FORWARD(Sint16, SDL_GameControllerGetAxis,
        (SDL_GameController * gamecontroller, SDL_GameControllerAxis axis), (gamecontroller, axis))
FORWARD(Uint8, SDL_GameControllerGetButton,
        (SDL_GameController * gamecontroller, SDL_GameControllerButton button),
        (gamecontroller, button))
FORWARD(const char*, SDL_GameControllerGetStringForButton, (SDL_GameControllerButton button),
        (button))
FORWARD(const char*, SDL_GameControllerName, (SDL_GameController * gamecontroller),
        (gamecontroller))
FORWARD(SDL_GameController*, SDL_GameControllerOpen, (int joystick_index), (joystick_index))
FORWARD(void, SDL_GameControllerUpdate, (), ())
FORWARD(const char*, SDL_GetCurrentAudioDriver, (), ())
FORWARD(int, SDL_GetDisplayBounds, (int displayIndex, SDL_Rect* rect), (displayIndex, rect))
FORWARD(const char*, SDL_GetKeyName, (SDL_Keycode key), (key))
FORWARD(int, SDL_GetNumVideoDisplays, (), ())
FORWARD(int, SDL_GetRendererInfo, (SDL_Renderer * renderer, SDL_RendererInfo* info),
        (renderer, info))
FORWARD(int, SDL_GetRendererOutputSize, (SDL_Renderer * renderer, int* w, int* h), (renderer, w, h))
FORWARD(Uint32, SDL_GetWindowFlags, (SDL_Window * window), (window))
FORWARD(Uint32, SDL_GetWindowID, (SDL_Window * window), (window))
FORWARD(void, SDL_GetWindowPosition, (SDL_Window * window, int* x, int* y), (window, x, y))
FORWARD(SDL_Texture*, SDL_GetRenderTarget, (SDL_Renderer * renderer), (renderer))
FORWARD(int, SDL_GetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode* scaleMode),
        (texture, scaleMode))
FORWARD(SDL_bool, SDL_IntersectRect, (const SDL_Rect* a, const SDL_Rect* b, SDL_Rect* result),
        (a, b, result))
FORWARD(int, SDL_LockSurface, (SDL_Surface * surface), (surface))
FORWARD(int, SDL_QueryTexture, (SDL_Texture * texture, Uint32* format, int* access, int* w, int* h),
        (texture, format, access, w, h))
FORWARD(void, SDL_UnlockSurface, (SDL_Surface * surface), (surface))
FORWARD(void, SDL_GetWindowSize, (SDL_Window * window, int* w, int* h), (window, w, h))
FORWARD(SDL_bool, SDL_HasIntersection, (const SDL_Rect* A, const SDL_Rect* B), (A, B))
FORWARD(int, SDL_InitSubSystem, (Uint32 flags), (flags))
FORWARD(SDL_bool, SDL_IsGameController, (int joystick_index), (joystick_index))
FORWARD(int, SDL_JoystickAttachVirtualEx, (const SDL_VirtualJoystickDesc* desc), (desc))
FORWARD(void, SDL_JoystickClose, (SDL_Joystick * joystick), (joystick))
FORWARD(int, SDL_JoystickDetachVirtual, (int device_index), (device_index))
FORWARD(SDL_JoystickID, SDL_JoystickGetDeviceInstanceID, (int device_index), (device_index))
FORWARD(SDL_Joystick*, SDL_JoystickOpen, (int device_index), (device_index))
FORWARD(int, SDL_JoystickSetVirtualButton, (SDL_Joystick * joystick, int button, Uint8 value),
        (joystick, button, value))
FORWARD(int, SDL_LockTexture,
        (SDL_Texture * texture, const SDL_Rect* rect, void** pixels, int* pitch),
        (texture, rect, pixels, pitch))
FORWARD(int, SDL_NumJoysticks, (), ())
FORWARD(SDL_AudioDeviceID, SDL_OpenAudioDevice,
        (const char* device, int iscapture, const SDL_AudioSpec* desired, SDL_AudioSpec* obtained,
         int allowed_changes),
        (device, iscapture, desired, obtained, allowed_changes))
FORWARD(void, SDL_PauseAudioDevice, (SDL_AudioDeviceID dev, int pause_on), (dev, pause_on))
FORWARD(int, SDL_PushEvent, (SDL_Event * event), (event))
FORWARD(void, SDL_QuitSubSystem, (Uint32 flags), (flags))
FORWARD(SDL_RWops*, SDL_RWFromConstMem, (const void* mem, int size), (mem, size))
FORWARD(SDL_RWops*, SDL_RWFromFile, (const char* file, const char* mode), (file, mode))
FORWARD(int, SDL_RWclose, (SDL_RWops * context), (context))
FORWARD(int, SDL_RenderClear, (SDL_Renderer * renderer), (renderer))
FORWARD(int, SDL_RenderCopy,
        (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
         const SDL_Rect* dstrect),
        (renderer, texture, srcrect, dstrect))
FORWARD(int, SDL_RenderCopyEx,
        (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
         const SDL_Rect* dstrect, const double angle, const SDL_Point* center,
         const SDL_RendererFlip flip),
        (renderer, texture, srcrect, dstrect, angle, center, flip))
FORWARD(int, SDL_RenderCopyExF,
        (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Rect* srcrect,
         const SDL_FRect* dstrect, const double angle, const SDL_FPoint* center,
         const SDL_RendererFlip flip),
        (renderer, texture, srcrect, dstrect, angle, center, flip))
FORWARD(int, SDL_RenderFillRect, (SDL_Renderer * renderer, const SDL_Rect* rect), (renderer, rect))
FORWARD(int, SDL_RenderFillRectF, (SDL_Renderer * renderer, const SDL_FRect* rect),
        (renderer, rect))
FORWARD(int, SDL_RenderFlush, (SDL_Renderer * renderer), (renderer))
FORWARD(int, SDL_RenderGeometry,
        (SDL_Renderer * renderer, SDL_Texture* texture, const SDL_Vertex* vertices,
         int num_vertices, const int* indices, int num_indices),
        (renderer, texture, vertices, num_vertices, indices, num_indices))
FORWARD(SDL_Window*, SDL_RenderGetWindow, (SDL_Renderer * renderer), (renderer))
FORWARD(void, SDL_RenderPresent, (SDL_Renderer * renderer), (renderer))
FORWARD(int, SDL_RenderReadPixels,
        (SDL_Renderer * renderer, const SDL_Rect* rect, Uint32 format, void* pixels, int pitch),
        (renderer, rect, format, pixels, pitch))
FORWARD(int, SDL_RenderSetClipRect, (SDL_Renderer * renderer, const SDL_Rect* rect),
        (renderer, rect))
FORWARD(SDL_bool, SDL_SetHint, (const char* name, const char* value), (name, value))
FORWARD(int, SDL_SetRenderDrawBlendMode, (SDL_Renderer * renderer, SDL_BlendMode blendMode),
        (renderer, blendMode))
FORWARD(int, SDL_SetRenderDrawColor, (SDL_Renderer * renderer, Uint8 r, Uint8 g, Uint8 b, Uint8 a),
        (renderer, r, g, b, a))
FORWARD(int, SDL_SetRenderTarget, (SDL_Renderer * renderer, SDL_Texture* texture),
        (renderer, texture))
FORWARD(int, SDL_SetTextureAlphaMod, (SDL_Texture * texture, Uint8 alpha), (texture, alpha))
FORWARD(int, SDL_SetTextureBlendMode, (SDL_Texture * texture, SDL_BlendMode blendMode),
        (texture, blendMode))
FORWARD(int, SDL_SetTextureColorMod, (SDL_Texture * texture, Uint8 r, Uint8 g, Uint8 b),
        (texture, r, g, b))
FORWARD(int, SDL_SetTextureScaleMode, (SDL_Texture * texture, SDL_ScaleMode scaleMode),
        (texture, scaleMode))
FORWARD(int, SDL_SetWindowFullscreen, (SDL_Window * window, Uint32 flags), (window, flags))
FORWARD(void, SDL_SetWindowMinimumSize, (SDL_Window * window, int min_w, int min_h),
        (window, min_w, min_h))
FORWARD(void, SDL_SetWindowPosition, (SDL_Window * window, int x, int y), (window, x, y))
FORWARD(void, SDL_StartTextInput, (), ())
FORWARD(void, SDL_StopTextInput, (), ())
FORWARD(void, SDL_UnlockTexture, (SDL_Texture * texture), (texture))
FORWARD(int, SDL_UpdateTexture,
        (SDL_Texture * texture, const SDL_Rect* rect, const void* pixels, int pitch),
        (texture, rect, pixels, pitch))
FORWARD(int, SDL_UpperBlit,
        (SDL_Surface * src, const SDL_Rect* srcrect, SDL_Surface* dst, SDL_Rect* dstrect),
        (src, srcrect, dst, dstrect))
