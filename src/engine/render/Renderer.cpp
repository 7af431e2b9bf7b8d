/*
 * Keeps the lists of cameras, renderables and overlays and draws them into the attached display.
 * Components add themselves when enabled and remove themselves when disabled, so the raw pointers
 * held here depend on that pairing. RenderFrame sorts the renderables once, walks them for each
 * camera in depth order, then draws the overlays on top. Without a display it returns at once and
 * the frame count stands still.
 */
#include "engine/render/Renderer.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Display.h"
#include "engine/render/DrawContext.h"
#include "engine/render/Renderable.h"
#include "engine/render/SpriteLibrary.h"
#include "engine/render/TextureCache.h"

namespace Engine {
namespace {
template <class T>
void AddOnce(std::vector<T*>& v, T* p) {
    if (std::find(v.begin(), v.end(), p) == v.end()) v.push_back(p);
}
template <class T>
void RemoveOne(std::vector<T*>& v, T* p) {
    std::erase(v, p);
}
// Edges count as touching, so a sprite exactly on the view's border is still drawn.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.XMax() && b.x <= a.XMax() && a.y <= b.YMax() && b.y <= a.YMax();
}
}  // namespace

void Renderable::OnEnable() {
    GetGameObject().GetRuntime().GetSubsystem<Renderer>().Register(this);
}
void Renderable::OnDisable() {
    GetGameObject().GetRuntime().GetSubsystem<Renderer>().Unregister(this);
}
void Overlay::OnEnable() {
    GetGameObject().GetRuntime().GetSubsystem<Renderer>().Register(this);
}
void Overlay::OnDisable() {
    GetGameObject().GetRuntime().GetSubsystem<Renderer>().Unregister(this);
}

// Defined here, where Display is a complete type, as the header only declares it and `display_`
// has to be able to delete it.
Renderer::Renderer() = default;
Renderer::~Renderer() = default;

void Renderer::AttachDisplay(std::unique_ptr<Display> display, Runtime& runtime) {
    display_ = std::move(display);
    runtime_ = &runtime;
}

int Renderer::FrameWidth() const {
    return display_ ? display_->FrameWidth() : 1280;
}
int Renderer::FrameHeight() const {
    return display_ ? display_->FrameHeight() : 720;
}

void Renderer::SetSortingLayers(std::vector<std::string> names) {
    if (std::find(names.begin(), names.end(), "Default") == names.end())
        names.insert(names.begin(), "Default");
    layers_ = std::move(names);
}

int Renderer::SortingLayerIndex(const std::string& name) {
    const auto it = std::find(layers_.begin(), layers_.end(), name);
    if (it != layers_.end()) return static_cast<int>(it - layers_.begin());
    if (std::find(warnedLayers_.begin(), warnedLayers_.end(), name) == warnedLayers_.end()) {
        warnedLayers_.push_back(name);
        Log::Warning("RENDERER - unknown sorting layer \"" + name + "\", drawn as Default");
    }
    // Recurses once at most: `layers_` starts with "Default" and SetSortingLayers puts it back
    // when missing.
    return SortingLayerIndex("Default");
}

void Renderer::Register(Renderable* r) {
    AddOnce(renderables_, r);
}
void Renderer::Unregister(Renderable* r) {
    RemoveOne(renderables_, r);
}
void Renderer::Register(Camera* c) {
    AddOnce(cameras_, c);
}
void Renderer::Unregister(Camera* c) {
    RemoveOne(cameras_, c);
}
void Renderer::Register(Overlay* o) {
    AddOnce(overlays_, o);
}
void Renderer::Unregister(Overlay* o) {
    RemoveOne(overlays_, o);
}

void Renderer::OnInput() {
    if (display_ && runtime_) display_->PumpEvents(*runtime_);
}

void Renderer::OnRender() {
    RenderFrame();
}

void Renderer::OnFrameEnd() {
    if (display_) display_->Textures().Sweep();
}

void Renderer::RenderFrame() {
    if (!display_) return;
    display_->BeginFrame();
    SpriteLibrary* sprites = runtime_ ? runtime_->FindSubsystem<SpriteLibrary>() : nullptr;
    display_->Textures().SetWorkers(sprites ? &sprites->Workers() : nullptr);
    // Numbered as this frame will be once `framesRendered_` is raised at the end, so the first
    // frame is 1.
    DrawContext ctx(display_->SdlRenderer(), display_->Textures(), display_->FrameWidth(),
                    display_->FrameHeight(), framesRendered_ + 1);

    // Sorted as a copy, so `cameras_` keeps its order of registration; the stable sort then uses
    // that order for cameras of equal depth.
    std::vector<Camera*> cams = cameras_;
    std::stable_sort(cams.begin(), cams.end(),
                     [](const Camera* a, const Camera* b) { return a->Depth() < b->Depth(); });

    struct Item {
        int layer, order;
        float z;
        int id;
        Renderable* r;
    };
    std::vector<Item> items;
    items.reserve(renderables_.size());
    // The sort keys are read once per frame, so the layer names are not looked up again for each
    // camera.
    for (Renderable* r : renderables_) {
        items.push_back({SortingLayerIndex(r->SortingLayerName()), r->SortingOrder(),
                         r->GetTransform().Position().z, r->GetInstanceID(), r});
    }
    // The sort is not stable, so the instance id settles full ties and keeps equal sprites from
    // swapping between frames.
    std::sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.layer != b.layer) return a.layer < b.layer;
        if (a.order != b.order) return a.order < b.order;
        if (a.z != b.z) return a.z > b.z;  // further away first
        return a.id < b.id;
    });

    for (Camera* cam : cams) {
        const Rect px = cam->PixelRect();
        // Half a pixel of slack lets rounding pass as full frame: in a 1280 wide frame a camera
        // 1279.7 wide gets no clip, one 1279 wide does.
        const bool partial = px.x > 0.5f || px.y > 0.5f || px.width < ctx.Width() - 0.5f ||
                             px.height < ctx.Height() - 0.5f;
        if (partial) ctx.PushClip(px);
        if (cam->ClearFlags() == Camera::Clear::SolidColor)
            ctx.FillRect(px, Affine2{}, cam->BackgroundColor().WithAlpha(1.0f));
        const Affine2 toScreen = cam->WorldToScreenMatrix();
        const Rect view = cam->WorldRect();
        const std::uint32_t mask = cam->CullingMask();
        for (const Item& it : items) {
            const int layer = it.r->GetGameObject().Layer();
            // Bit n of the mask admits layer n: a mask of 0x20 draws layer 5 and skips layer 4.
            // The range check comes first because shifting by a negative amount or by 32 and more
            // is undefined; layers outside 0 to 31 skip the mask and are drawn.
            if (layer >= 0 && layer < 32 && !(mask & (1u << layer))) continue;
            const Rect b = it.r->WorldBounds();
            // Bounds with neither width nor height count as unknown and are drawn in every view.
            if ((b.width > 0.0f || b.height > 0.0f) && !Overlaps(b, view)) continue;
            it.r->Draw(ctx, toScreen);
        }
        if (partial) ctx.PopClip();
    }

    std::vector<Overlay*> overlays = overlays_;
    // Higher orders are drawn later and so end up on top; equal ones keep their order of
    // registration.
    std::stable_sort(overlays.begin(), overlays.end(), [](const Overlay* a, const Overlay* b) {
        return a->SortingOrder() < b->SortingOrder();
    });
    for (Overlay* o : overlays)
        o->DrawOverlay(ctx);

    display_->EndFrame();
    // Taken after the overlays, so their drawing is counted too.
    lastStats_ = ctx.Stats();
    ++framesRendered_;
}

Bitmap Renderer::ReadFrame() {
    return display_ ? display_->ReadFrame() : Bitmap{};
}

bool Renderer::ReadFrameBgra(Bitmap& out) {
    return display_ && display_->ReadFrameBgra(out);
}

Renderer& CurrentRenderer() {
    return Runtime::Current().GetSubsystem<Renderer>();
}

}  // namespace Engine
