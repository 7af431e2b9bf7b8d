#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Subsystem.h"
#include "engine/render/Bitmap.h"
#include "engine/render/DrawContext.h"

namespace Engine {

class Camera;
class Display;
class Overlay;
class Renderable;
class Runtime;

// Draws each frame: every enabled camera in depth order (its background, then the
// renderables in sorting order), then the overlays (UI). Without a display it keeps the
// bookkeeping and draws nothing, so scenes run the same in plain tests.
class Renderer final : public Subsystem {
public:
    Renderer();
    ~Renderer() override;

    void AttachDisplay(std::unique_ptr<Display> display, Runtime& runtime);
    Display* GetDisplay() const { return display_.get(); }
    // The frame in pixels; 1280x720 until a display says otherwise.
    int FrameWidth() const;
    int FrameHeight() const;

    // Sorting layers back to front; "Default" is added at the front when missing. Unknown
    // names sort as "Default" (logged once).
    void SetSortingLayers(std::vector<std::string> names);
    int SortingLayerIndex(const std::string& name);

    void Register(Renderable* r);
    void Unregister(Renderable* r);
    void Register(Camera* c);
    void Unregister(Camera* c);
    void Register(Overlay* o);
    void Unregister(Overlay* o);
    const std::vector<Camera*>& Cameras() const { return cameras_; }
    const std::vector<Overlay*>& Overlays() const { return overlays_; }

    // Renders a frame now (the frame loop calls this after LateUpdate).
    void RenderFrame();
    // The last rendered frame; empty without a display.
    Bitmap ReadFrame();
    // The last frame as B, G, R and an unused byte, into reused memory; false without a display.
    bool ReadFrameBgra(Bitmap& out);
    std::uint64_t FramesRendered() const { return framesRendered_; }
    int LastDrawCalls() const { return lastStats_.drawCalls; }
    // Where the last frame's drawing went.
    const DrawStats& LastFrameStats() const { return lastStats_; }

    void OnInput() override;
    void OnRender() override;
    void OnFrameEnd() override;

private:
    std::unique_ptr<Display> display_;
    Runtime* runtime_ = nullptr;
    std::vector<std::string> layers_{"Default"};
    std::vector<std::string> warnedLayers_;
    std::vector<Renderable*> renderables_;
    std::vector<Camera*> cameras_;
    std::vector<Overlay*> overlays_;
    std::uint64_t framesRendered_ = 0;
    DrawStats lastStats_;
};

// The renderer of the current runtime (made on first use).
Renderer& CurrentRenderer();

}  // namespace Engine
