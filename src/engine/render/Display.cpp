/*
 * Owns the SDL window or off-screen surface, the renderer and the textures, and links them to the
 * Runtime. With a window, drawing goes to a frame texture between BeginFrame and EndFrame, and
 * EndFrame copies it between black bars and presents it; headless drawing goes straight to a
 * surface. PumpEvents turns SDL events into input in frame coordinates, using the same letterbox.
 * Under automatic choice a GPU renderer is timed, and a slow one is replaced by a software
 * renderer while the program runs.
 */
#include "engine/render/Display.h"

#include <SDL.h>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

#include <algorithm>
#include <cctype>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>

#include "engine/core/Runtime.h"
#include "engine/platform/AppIdentity.h"
#include "engine/platform/Log.h"
#include "engine/platform/SystemBrowser.h"
#include "engine/render/GpuFrameJudge.h"
#include "engine/render/Renderer.h"
#include "engine/render/RendererPick.h"
#include "engine/render/TextureCache.h"

namespace Engine {
namespace {
constexpr int kMapPicturesFromBytes = 128 << 10;
}  // namespace

// Create fills this step by step and may give up at any of them, so the destructor frees only what
// exists.
struct Display::Impl {
    DisplayConfig config;
    bool videoStarted = false;
    SDL_Window* window = nullptr;
    SDL_Surface* surface = nullptr;  // headless frame
    SDL_Renderer* renderer = nullptr;
    // Null when headless, which is how the drawing and reading methods tell the two modes apart.
    SDL_Texture* frame = nullptr;  // windowed frame target
    std::unique_ptr<TextureCache> textures;
    int frameW = 0, frameH = 0;
    Rect letterbox;
    bool drawing = false;  // between BeginFrame and EndFrame
    bool screenSaverDisabled = false;
    bool screenSaverKnown = false;
    // The window's close button came before the quit it makes (a quit without it is a signal).
    bool closeClicked = false;
    std::vector<std::function<void(const SDL_Event&)>> listeners;
    // SDL finger ids to ours; the first finger down drives the primary pointer (finger 0).
    std::map<SDL_FingerID, int> fingers;
    // Auto with a GPU renderer: its first frames decide whether it stays.
    std::optional<GpuFrameJudge> judge;
    std::chrono::steady_clock::time_point frameStart;

    ~Impl() {
        textures.reset();  // before the renderer that made them
        if (frame) SDL_DestroyTexture(frame);
        // The renderer goes before the surface or window it draws to, and the video subsystem goes
        // last.
        if (renderer) SDL_DestroyRenderer(renderer);
        if (surface) SDL_FreeSurface(surface);
        if (window) SDL_DestroyWindow(window);
        if (videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    }

    // Fits the frame to the current output size; used at creation, after a resize and after a
    // change of renderer. On failure `frame` is null.
    bool MakeFrameTarget(std::string& error) {
        int ow = 0, oh = 0;
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        letterbox = LetterboxFor(ow, oh, config.aspect);
        const int w = std::max(1, static_cast<int>(letterbox.width));
        const int h = std::max(1, static_cast<int>(letterbox.height));
        // The letterbox has been updated by now even if the texture is kept: a window that only
        // grows wider can leave the frame's size alone and still shift it sideways.
        if (frame && w == frameW && h == frameH) return true;
        if (frame) SDL_DestroyTexture(frame);
        frame =
            SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!frame) {
            error = std::string("cannot make the frame target: ") + SDL_GetError();
            return false;
        }
        SDL_SetTextureScaleMode(frame, SDL_ScaleModeLinear);
        frameW = w;
        frameH = h;
        return true;
    }

    // Sizes are queried on each call, as window units and output pixels differ on high-density
    // screens.
    Vector2 ToFrame(float wx, float wy) const {
        int ww = 0, wh = 0, ow = 0, oh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        SDL_GetRendererOutputSize(renderer, &ow, &oh);
        return WindowToFrame({wx, wy}, {static_cast<float>(ww), static_cast<float>(wh)},
                             {static_cast<float>(ow), static_cast<float>(oh)}, letterbox);
    }
    // SDL gives finger positions as fractions of the window, so they are scaled to window units
    // first.
    Vector2 NormalizedToFrame(float nx, float ny) const {
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        return ToFrame(nx * static_cast<float>(ww), ny * static_cast<float>(wh));
    }
};

// Options apply in order and the last one wins; unknown ones are passed over. On failure, options
// before the bad one have already changed `config`.
bool DisplayConfig::FromArguments(std::span<const std::string_view> args, DisplayConfig& config,
                                  std::string& error) {
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        if (a == "--fullscreen") {
            config.fullscreen = true;
        } else if (a == "--windowed") {
            config.fullscreen = false;
        } else if (a == "--size") {
            if (i + 1 >= args.size()) {
                error = "--size needs WIDTHxHEIGHT";
                return false;
            }
            // Steps over the value, so it isn't read as an option itself.
            const std::string_view v = args[++i];
            const auto x = v.find('x');
            int w = 0, h = 0;
            // Each number must fill its side of the 'x' exactly.
            const auto whole = [](const char* b, const char* e, int& out) {
                const auto r = std::from_chars(b, e, out);
                return r.ec == std::errc{} && r.ptr == e && b != e;
            };
            // "1280x720" splits at the first 'x' into 1280 and 720. "1280x720x2" fails because
            // parsing stops before the end of the second part, and a negative number parses but
            // falls to the range check.
            const bool parsed = x != std::string_view::npos && whole(v.data(), v.data() + x, w) &&
                                whole(v.data() + x + 1, v.data() + v.size(), h);
            if (!parsed || w < 160 || h < 90 || w > 16384 || h > 16384) {
                error = "--size wants WIDTHxHEIGHT between 160x90 and 16384x16384, not " +
                        std::string(v);
                return false;
            }
            config.width = w;
            config.height = h;
        }
    }
    return true;
}

Rect LetterboxFor(int drawableWidth, int drawableHeight, float aspect) {
    const float w = static_cast<float>(std::max(drawableWidth, 1));
    const float h = static_cast<float>(std::max(drawableHeight, 1));
    // Written as a negation so that NaN, like zero and negative values, also means filling the
    // whole drawable.
    if (!(aspect > 0.0f)) return {0, 0, w, h};
    // Tries full width first, then full height if that is too tall. At 16:9, 1920x1200 gives a
    // 1920x1080 frame at y = 60, while 2560x1080 would need 1440 rows and so becomes 1920x1080 at
    // x = 320.
    float fw = w, fh = std::nearbyint(w / aspect);
    if (fh > h) {
        fh = h;
        fw = std::nearbyint(h * aspect);
    }
    return {std::floor((w - fw) * 0.5f), std::floor((h - fh) * 0.5f), fw, fh};
}

// Scales window units to pixels, removes the bars and flips y so that the origin is bottom-left.
// Window 960x600 over 1920x1200 pixels with the frame at y = 60 and 1080 high: point (480, 300)
// becomes (960, 600), then (960, 540) in the frame. Nothing is clamped, so points on the bars fall
// outside the frame.
Vector2 WindowToFrame(Vector2 p, Vector2 windowSize, Vector2 drawableSize, Rect letterbox) {
    const float sx = windowSize.x > 0 ? drawableSize.x / windowSize.x : 1.0f;
    const float sy = windowSize.y > 0 ? drawableSize.y / windowSize.y : 1.0f;
    const float px = p.x * sx - letterbox.x;
    const float py = p.y * sy - letterbox.y;
    return {px, letterbox.height - py};
}

std::unique_ptr<Display> Display::Create(const DisplayConfig& config, std::string& error) {
    auto impl = std::make_unique<Impl>();
    impl->config = config;
    if (config.width <= 0 || config.height <= 0) {
        error = "the display needs a positive size";
        return nullptr;
    }
#if defined(__GLIBC__)
    // Pictures come and go in blocks of megabytes. glibc raises its mapping threshold each
    // time such a block is freed, so later ones land in the heap and fragment it for good;
    // with a fixed threshold every picture is mapped and given back whole.
    mallopt(M_MMAP_THRESHOLD, kMapPicturesFromBytes);
#endif
    // Set before any texture is made, because SDL reads this hint when it creates one.
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    if (config.headless) {
        // Headless needs no video subsystem: the software renderer draws into this surface, which
        // then serves as the frame itself.
        impl->surface = SDL_CreateRGBSurfaceWithFormat(0, config.width, config.height, 32,
                                                       SDL_PIXELFORMAT_RGB888);
        if (impl->surface) impl->renderer = SDL_CreateSoftwareRenderer(impl->surface);
        if (!impl->renderer) {
            error = std::string("cannot make the off-screen renderer: ") + SDL_GetError();
            return nullptr;
        }
        impl->frameW = config.width;
        impl->frameH = config.height;
        impl->letterbox = {0, 0, static_cast<float>(config.width),
                           static_cast<float>(config.height)};
    } else {
        // Named explicitly: left to itself SDL may settle on a driver that shows nothing.
        const char* env = std::getenv("SDL_VIDEODRIVER");
        std::vector<std::string> drivers;
        // A driver named in the environment is tried first; the built-in names follow if it
        // doesn't start.
        if (env && *env) drivers.emplace_back(env);
        drivers.insert(drivers.end(), {"x11", "wayland", "cocoa", "windows"});
        for (const std::string& d : drivers) {
            SDL_SetHint(SDL_HINT_VIDEODRIVER, d.c_str());
            if (SDL_InitSubSystem(SDL_INIT_VIDEO) == 0) {
                // Records that the destructor has a matching shutdown to make.
                impl->videoStarted = true;
                break;
            }
        }
        if (!impl->videoStarted) {
            error = std::string("no video driver could start: ") + SDL_GetError();
            return nullptr;
        }
        // Touch arrives as finger events; SDL's mouse copies of them would count twice.
        SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
        SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
        Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
        if (config.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        const std::string title =
            config.title.empty() ? CurrentAppIdentity().windowTitle : config.title;
        impl->window = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, config.width, config.height, flags);
        if (!impl->window) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        SDL_SetWindowMinimumSize(impl->window, 320, 180);
        impl->renderer = MakeWindowRenderer(impl->window, config.renderer);
        // Just the automatic choice is timed; a renderer asked for by name stays, and a software
        // one has nothing to fall back to.
        if (impl->renderer && config.renderer == RendererChoice::Auto) {
            SDL_RendererInfo info{};
            if (SDL_GetRendererInfo(impl->renderer, &info) == 0 &&
                (info.flags & SDL_RENDERER_SOFTWARE) == 0)
                impl->judge.emplace();
        }
        if (!impl->renderer) {
            error = std::string("cannot make a renderer for the window: ") + SDL_GetError();
            return nullptr;
        }
        if (!impl->MakeFrameTarget(error)) return nullptr;
    }
    SDL_SetRenderDrawBlendMode(impl->renderer, SDL_BLENDMODE_BLEND);
    impl->textures = std::make_unique<TextureCache>(impl->renderer);
    impl->textures->SetFrameSurface(impl->surface);
    return std::unique_ptr<Display>(new Display(std::move(impl)));
}

Display::Display(std::unique_ptr<Impl> impl) : impl_(std::move(impl)) {}
Display::~Display() = default;

bool Display::Headless() const {
    return impl_->config.headless;
}
// Also false when SDL can't describe the renderer.
bool Display::SoftwareRendered() const {
    SDL_RendererInfo info{};
    return SDL_GetRendererInfo(impl_->renderer, &info) == 0 &&
           (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}
int Display::FrameWidth() const {
    return impl_->frameW;
}
int Display::FrameHeight() const {
    return impl_->frameH;
}
Rect Display::Letterbox() const {
    return impl_->letterbox;
}
SDL_Renderer* Display::SdlRenderer() const {
    return impl_->renderer;
}
// FallBackToSoftware replaces both the cache and the renderer, so don't hold on to this reference
// or to SdlRenderer's pointer across frames.
TextureCache& Display::Textures() {
    return *impl_->textures;
}

// Listeners can't be removed and see each event before it is handled here. Don't add one from
// inside a listener: the list is being walked then and could move in memory.
void Display::AddEventListener(std::function<void(const SDL_Event&)> listener) {
    impl_->listeners.push_back(std::move(listener));
}

void Display::PumpEvents(Runtime& runtime) {
    Impl& m = *impl_;
    ApplicationState& app = runtime.GetApplication();
    // Without a window no events are polled, so neither input nor listeners get any from here.
    if (!m.window) return;

    const bool wantAwake = app.sleepTimeout == SleepTimeout::NeverSleep;
    // SDL is called just on the first pass and on changes.
    if (!m.screenSaverKnown || wantAwake != m.screenSaverDisabled) {
        wantAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        m.screenSaverDisabled = wantAwake;
        m.screenSaverKnown = true;
    }

    InputState& input = runtime.GetInput();
    using K = InputEvent::Kind;
    const auto push = [&input](K kind, Vector2 pos, int finger = 0, std::string key = {}) {
        InputEvent e;
        e.kind = kind;
        e.position = pos;
        e.fingerId = finger;
        e.key = std::move(key);
        input.Push(std::move(e));
    };

    SDL_Event ev;
    while (SDL_PollEvent(&ev)) {
        for (const auto& l : m.listeners)
            l(ev);
        switch (ev.type) {
            case SDL_QUIT:
                // After a click on the close button, listeners of CloseRequested decide what
                // happens; without listeners, or without a click, the quit goes through. The flag
                // is then cleared, so a later quit is judged on its own.
                if (m.closeClicked && CloseRequested.HasListeners()) {
                    CloseRequested.Invoke();
                } else {
                    app.quitRequested = true;
                }
                m.closeClicked = false;
                break;
            case SDL_WINDOWEVENT:
                if (ev.window.event == SDL_WINDOWEVENT_CLOSE) m.closeClicked = true;
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) FocusChanged.Invoke(true);
                if (ev.window.event == SDL_WINDOWEVENT_FOCUS_LOST) FocusChanged.Invoke(false);
                if (ev.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
                    std::string error;
                    // Remade at once, so later events in this same loop are mapped with the new
                    // letterbox.
                    if (!m.MakeFrameTarget(error)) Log::Error("DISPLAY - " + error);
                }
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                FocusChanged.Invoke(false);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                FocusChanged.Invoke(true);
                break;
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
                // Skips mouse events that SDL made from touches, and buttons other than the left.
                if (ev.button.which == SDL_TOUCH_MOUSEID || ev.button.button != SDL_BUTTON_LEFT)
                    break;
                push(ev.type == SDL_MOUSEBUTTONDOWN ? K::PointerDown : K::PointerUp,
                     m.ToFrame(static_cast<float>(ev.button.x), static_cast<float>(ev.button.y)));
                break;
            case SDL_MOUSEMOTION:
                if (ev.motion.which == SDL_TOUCH_MOUSEID) break;
                push(K::PointerMove,
                     m.ToFrame(static_cast<float>(ev.motion.x), static_cast<float>(ev.motion.y)));
                break;
            case SDL_MOUSEWHEEL: {
                const float flip = ev.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
                // For a scroll, the position field carries the wheel's movement, not a place.
                // Flipped wheels get their sign turned back.
                push(K::Scroll, {ev.wheel.preciseX * flip, ev.wheel.preciseY * flip});
                break;
            }
            case SDL_FINGERDOWN: {
                int id = 0;
                // Takes the lowest free number. If fingers 0 and 1 are down and 0 lifts, the next
                // finger becomes 0 and drives the pointer, while 1 keeps its number.
                while (std::any_of(m.fingers.begin(), m.fingers.end(),
                                   [id](const auto& f) { return f.second == id; }))
                    ++id;
                m.fingers[ev.tfinger.fingerId] = id;
                const Vector2 p = m.NormalizedToFrame(ev.tfinger.x, ev.tfinger.y);
                id == 0 ? push(K::PointerDown, p) : push(K::TouchDown, p, id);
                break;
            }
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                auto it = m.fingers.find(ev.tfinger.fingerId);
                // A finger whose press wasn't seen has no number, so its events are dropped.
                if (it == m.fingers.end()) break;
                const int id = it->second;
                const Vector2 p = m.NormalizedToFrame(ev.tfinger.x, ev.tfinger.y);
                const bool up = ev.type == SDL_FINGERUP;
                if (id == 0) {
                    push(up ? K::PointerUp : K::PointerMove, p);
                } else {
                    push(up ? K::TouchUp : K::TouchMove, p, id);
                }
                // Erased only after its event is pushed; this frees the number for the next
                // finger.
                if (up) m.fingers.erase(it);
                break;
            }
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Held keys give one KeyDown, not a stream of repeats.
                if (ev.key.repeat) break;
                push(ev.type == SDL_KEYDOWN ? K::KeyDown : K::KeyUp, {}, 0,
                     SDL_GetKeyName(ev.key.keysym.sym));
                break;
            case SDL_TEXTINPUT:
                push(K::Text, {}, 0, ev.text.text);
                break;
            default:
                break;
        }
    }
}

void Display::BeginFrame() {
    impl_->drawing = true;
    // Real time, not game time: what the frame costs this machine.
    if (impl_->judge) impl_->frameStart = std::chrono::steady_clock::now();
    // Headless has no frame texture and stays on the surface.
    if (impl_->frame) SDL_SetRenderTarget(impl_->renderer, impl_->frame);
    SDL_SetRenderDrawColor(impl_->renderer, 0, 0, 0, 255);
    SDL_RenderClear(impl_->renderer);
}

void Display::EndFrame() {
    Impl& m = *impl_;
    m.drawing = false;
    if (!m.window) {
        // SDL may still hold queued draws; flushing puts them on the surface, where they can be
        // read.
        SDL_RenderFlush(m.renderer);
        return;
    }
    // Back to the window itself: clearing it paints the bars, then the frame is copied over at its
    // own size.
    SDL_SetRenderTarget(m.renderer, nullptr);
    SDL_SetRenderDrawColor(m.renderer, 0, 0, 0, 255);
    SDL_RenderClear(m.renderer);
    const SDL_Rect dst{static_cast<int>(m.letterbox.x), static_cast<int>(m.letterbox.y), m.frameW,
                       m.frameH};
    SDL_RenderCopy(m.renderer, m.frame, nullptr, &dst);
    SDL_RenderPresent(m.renderer);
    if (m.judge) {
        // Measured from BeginFrame, so it covers drawing, copying and presenting.
        const double ms = std::chrono::duration<double, std::milli>(
                              std::chrono::steady_clock::now() - m.frameStart)
                              .count();
        if (m.judge->Add(ms))
            FallBackToSoftware("its first frames took over 10 ms each on the GPU");
        // Tested again because FallBackToSoftware has emptied the judge if it was called just
        // above.
        if (m.judge && m.judge->Settled()) m.judge.reset();
    }
}

// Swaps the renderer of an open window. It returns false when there is nothing to swap (headless
// or already on the CPU) as well as on failure, and timing ends in each case.
bool Display::FallBackToSoftware(std::string_view why) {
    Impl& m = *impl_;
    m.judge.reset();
    if (!m.window || SoftwareRendered()) return false;
    // Every texture belongs to the renderer that made it: they go first, and are made again
    // from their bitmaps as they are drawn.
    m.textures.reset();
    if (m.frame) SDL_DestroyTexture(m.frame);
    // Cleared so that MakeFrameTarget makes a new texture even though the size is unchanged.
    m.frame = nullptr;
    SDL_DestroyRenderer(m.renderer);
    m.renderer = MakeSoftwareRenderer(m.window);
    // Made even when the rest fails, so drawing finds a cache (whose textures then fail).
    m.textures = std::make_unique<TextureCache>(m.renderer);
    std::string error;
    if (!m.renderer || !m.MakeFrameTarget(error)) {
        Log::Error("DISPLAY - cannot draw on the CPU instead: " +
                   (m.renderer ? error : std::string(SDL_GetError())));
        return false;
    }
    // The blend mode belongs to the renderer, so the new one needs it set again.
    SDL_SetRenderDrawBlendMode(m.renderer, SDL_BLENDMODE_BLEND);
    Log::Info("DISPLAY - drawing on the CPU from now on: " + std::string(why));
    return true;
}

Bitmap Display::ReadFrame() {
    Impl& m = *impl_;
    Bitmap out(m.frameW, m.frameH);
    // SDL reads from the current target, which outside a frame is the window, not the frame
    // texture.
    if (m.frame) SDL_SetRenderTarget(m.renderer, m.frame);
    if (SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, out.pixels.data(),
                             m.frameW * 4) != 0) {
        Log::Warning(std::string("DISPLAY - cannot read the frame back: ") + SDL_GetError());
        // An empty bitmap reports the failure, and the alpha loop below then has nothing to do.
        out = {};
    }
    // Alpha of an opaque frame: the target formats carry none or garbage.
    for (std::size_t i = 3; i < out.pixels.size(); i += 4)
        out.pixels[i] = 255;
    // In the middle of a frame the target must stay, or the remaining drawing would go to the
    // window.
    if (m.frame && !m.drawing) SDL_SetRenderTarget(m.renderer, nullptr);
    return out;
}

// Reuses the storage of `out`, which saves an allocation when frames are read repeatedly. The
// bytes are B, G, R, A on little-endian machines, unlike an ordinary Bitmap, and alpha is left as
// SDL gives it. When it returns false, `out` has the frame's size but its pixels mean nothing.
bool Display::ReadFrameBgra(Bitmap& out) {
    Impl& m = *impl_;
    out.width = m.frameW;
    out.height = m.frameH;
    out.pixels.resize(static_cast<std::size_t>(m.frameW) * m.frameH * 4);
    if (m.frame) SDL_SetRenderTarget(m.renderer, m.frame);
    const bool read = SDL_RenderReadPixels(m.renderer, nullptr, SDL_PIXELFORMAT_ARGB8888,
                                           out.pixels.data(), m.frameW * 4) == 0;
    if (m.frame && !m.drawing) SDL_SetRenderTarget(m.renderer, nullptr);
    return read;
}

Display* CreateDisplay(Runtime& runtime, const DisplayConfig& config) {
    std::string error;
    auto display = Display::Create(config, error);
    if (!display) {
        Log::Error("DISPLAY - " + error);
        return nullptr;
    }
    Display* raw = display.get();
    // Only a display with a window installs the browser opener; a headless one leaves the
    // application's as it was.
    if (!config.headless) {
        runtime.GetApplication().urlOpener = [](const std::string& url) {
            std::string error;
            if (!OpenInSystemBrowser(url, error))
                Log::Warning("DISPLAY - cannot open a web page: " + error);
        };
    }
    // Ownership passes to the Renderer, so the returned pointer is borrowed and the caller must
    // not delete it.
    runtime.GetSubsystem<Renderer>().AttachDisplay(std::move(display), runtime);
    return raw;
}

Display* FindDisplay(Runtime& runtime) {
    Renderer* r = runtime.FindSubsystem<Renderer>();
    // Null when there is no Renderer, and also whatever its GetDisplay gives when none is
    // attached.
    return r ? r->GetDisplay() : nullptr;
}

}  // namespace Engine
