#pragma once

#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/math/Vector.h"
#include "engine/render/Affine2.h"
#include "engine/render/Bitmap.h"

struct SDL_Renderer;
union SDL_Event;

namespace Engine {

class Runtime;
class TextureCache;

// Who draws a window's frames. Auto takes the GPU unless its driver is a software rasterizer,
// which is several times slower than drawing on the CPU ourselves.
enum class RendererChoice { Auto, Gpu, Software };
// "auto", "gpu" or "software"; false for anything else.
bool ParseRendererChoice(std::string_view text, RendererChoice& choice);
// An OpenGL renderer string that names a software rasterizer (llvmpipe, softpipe, swrast).
bool IsSoftwareGlRenderer(std::string_view glRenderer);

// Every default of the game's screen in one place.
struct DisplayConfig {
    bool headless = true;  // an off-screen software surface, no window, no display needed
    int width = 1280;      // the frame when headless; the window's size otherwise
    int height = 720;
    bool fullscreen = false;  // desktop-sized borderless window
    std::string title;  // the window's; empty: the application's (AppIdentity)
    float aspect = 16.0f / 9.0f;  // the window letterboxes the frame to this shape
    RendererChoice renderer = RendererChoice::Auto;  // a window's; headless always draws on the CPU

    // Reads --fullscreen, --windowed and --size WxH; other arguments are left for the caller.
    // False with `error` set on a malformed size.
    static bool FromArguments(std::span<const std::string_view> args, DisplayConfig& config,
                              std::string& error);
};

// The screen the game draws on: a resizable, high-DPI aware window with the frame
// letterboxed inside it, or an off-screen surface. The frame is kept in its own target so it
// can be read back (screenshots) at any time between frames, in both modes.
class Display {
public:
    // Null with `error` set when no window or renderer could be made.
    static std::unique_ptr<Display> Create(const DisplayConfig& config, std::string& error);
    ~Display();
    Display(const Display&) = delete;
    Display& operator=(const Display&) = delete;

    bool Headless() const;
    // The window's frames are drawn on the CPU (always so headless).
    bool SoftwareRendered() const;
    // A window on the GPU draws on the CPU from the next frame on (auto does this itself when
    // its first frames are slow). Every texture is made again. False when it already did, or
    // when no software renderer can be made (logged; the window then cannot draw).
    bool FallBackToSoftware(std::string_view why);
    // The frame's size in pixels: what Screen reports and what pointer positions refer to.
    int FrameWidth() const;
    int FrameHeight() const;
    // Where the frame sits in the window's drawable pixels.
    Rect Letterbox() const;

    // Pumps the window's events: pointer, touch, wheel and keys go to the runtime's input,
    // focus changes to FocusChanged, a close request to CloseRequested (or quit).
    void PumpEvents(Runtime& runtime);
    void BeginFrame();
    void EndFrame();
    // The last finished frame (or the one being drawn, between BeginFrame and EndFrame).
    Bitmap ReadFrame();
    // The same in the frame's own byte order (B, G, R, then a byte to ignore), into `out`,
    // whose memory is reused: no conversion, for a reader that copies every frame. False when
    // it cannot be read.
    bool ReadFrameBgra(Bitmap& out);

    // true when the game gained focus, false when it lost it (it keeps running).
    Event<bool> FocusChanged;
    // The window's close button: with a listener the game decides (it may ask first);
    // without one the close quits. A quit from a signal (Ctrl+C) always quits.
    Event<> CloseRequested;
    // Every SDL event the pump saw, for other device layers (game controllers).
    void AddEventListener(std::function<void(const SDL_Event&)> listener);

    SDL_Renderer* SdlRenderer() const;
    TextureCache& Textures();

    struct Impl;

private:
    explicit Display(std::unique_ptr<Impl> impl);
    std::unique_ptr<Impl> impl_;
};

// Pointer position mapping: window points to frame pixels with the origin at the bottom-left.
Vector2 WindowToFrame(Vector2 windowPoint, Vector2 windowSize, Vector2 drawableSize,
                      Rect letterbox);
// The largest rectangle of `aspect` centred in a drawable area.
Rect LetterboxFor(int drawableWidth, int drawableHeight, float aspect);

// Makes the runtime's display and hands it to its renderer. Null (logged) on failure.
Display* CreateDisplay(Runtime& runtime, const DisplayConfig& config);
Display* FindDisplay(Runtime& runtime);

}  // namespace Engine
