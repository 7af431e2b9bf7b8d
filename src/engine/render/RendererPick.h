#pragma once

#include "engine/render/Display.h"

struct SDL_Renderer;
struct SDL_Window;

namespace Engine {

// The CPU renderer, drawing straight into the window.
SDL_Renderer* MakeSoftwareRenderer(SDL_Window* window);
// The window's renderer as `choice` asks: the CPU one when asked, or (auto) when the machine
// shows no GPU or its OpenGL driver is a software rasterizer; says once which it took and why.
SDL_Renderer* MakeWindowRenderer(SDL_Window* window, RendererChoice choice);

}  // namespace Engine
