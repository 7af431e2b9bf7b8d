#include "engine/render/RendererPick.h"

#include <SDL.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "engine/platform/Log.h"

namespace Engine {

bool ParseRendererChoice(std::string_view text, RendererChoice& choice) {
    if (text == "auto") {
        choice = RendererChoice::Auto;
    } else if (text == "gpu") {
        choice = RendererChoice::Gpu;
    } else if (text == "software") {
        choice = RendererChoice::Software;
    } else {
        return false;
    }
    return true;
}

bool IsSoftwareGlRenderer(std::string_view glRenderer) {
    std::string lower(glRenderer);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const char* name : {"llvmpipe", "softpipe", "swrast", "software rasterizer"}) {
        if (lower.find(name) != std::string::npos) return true;
    }
    return false;
}

namespace {

// What the current OpenGL context says it draws with; empty when there is none.
std::string GlRendererName(SDL_Renderer* renderer) {
    SDL_RendererInfo info{};
    if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return {};
    const std::string_view name = info.name;
    if (!name.starts_with("opengl")) return {};
    using GetString = const unsigned char* (*)(unsigned int);
    const auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    constexpr unsigned int kGlRenderer = 0x1F01;
    const unsigned char* text = getString ? getString(kGlRenderer) : nullptr;
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
}

// Linux shows a GPU as a DRM node or, for NVIDIA's own driver, its device; elsewhere assume one.
bool HasGpuDevice() {
#ifdef __linux__
    std::error_code ec;
    for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end;
         it.increment(ec))
        return true;
    return std::filesystem::exists("/dev/nvidia0", ec) ||
           std::filesystem::exists("/dev/nvidiactl", ec);
#else
    return true;
#endif
}

}  // namespace

SDL_Renderer* MakeSoftwareRenderer(SDL_Window* window) {
    // Straight to the window: SDL would otherwise present our frame through a GPU texture.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

// The window's renderer as `choice` asks; says once which it took and why.
SDL_Renderer* MakeWindowRenderer(SDL_Window* window, RendererChoice choice) {
    if (choice == RendererChoice::Software) {
        Log::Info("DISPLAY - drawing on the CPU, as asked");
        return MakeSoftwareRenderer(window);
    }
    // No GPU device node at all: OpenGL could only be a software rasterizer, and loading one
    // just to ask it costs tens of megabytes.
    if (choice == RendererChoice::Auto && !HasGpuDevice()) {
        Log::Info("DISPLAY - drawing on the CPU: this machine shows no GPU device");
        return MakeSoftwareRenderer(window);
    }
    SDL_Renderer* gpu =
        SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!gpu) {
        Log::Info(std::string("DISPLAY - drawing on the CPU: no GPU renderer (") + SDL_GetError() +
                  ")");
        return MakeSoftwareRenderer(window);
    }
    const std::string gl = GlRendererName(gpu);
    if (choice == RendererChoice::Auto && IsSoftwareGlRenderer(gl)) {
        SDL_DestroyRenderer(gpu);
        Log::Info("DISPLAY - drawing on the CPU: the OpenGL driver is a software rasterizer (" +
                  gl + ")");
        return MakeSoftwareRenderer(window);
    }
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(gpu, &info);
    Log::Info(std::string("DISPLAY - drawing with the GPU renderer ") +
              (info.name ? info.name : "?") + (gl.empty() ? "" : " (" + gl + ")"));
    return gpu;
}

}  // namespace Engine
