/*
 * Maps points between the world, frame pixels and the camera's viewport. PixelRect scales the
 * normalized viewport by the Renderer's current frame size, and the other conversions build on it,
 * so nothing is cached and a resized frame takes effect at once. An enabled camera is registered
 * with the Renderer, which is where Main looks for it.
 */
#include "engine/render/Camera.h"

#include "engine/core/Runtime.h"
#include "engine/render/Renderer.h"

namespace Engine {

void Camera::OnEnable() {
    GetGameObject().GetRuntime().GetSubsystem<Renderer>().Register(this);
}
void Camera::OnDisable() {
    GetGameObject().GetRuntime().GetSubsystem<Renderer>().Unregister(this);
}

Rect Camera::PixelRect() const {
    const Renderer& r = GetGameObject().GetRuntime().GetSubsystem<Renderer>();
    const float w = static_cast<float>(r.FrameWidth()), h = static_cast<float>(r.FrameHeight());
    return {viewport_.x * w, viewport_.y * h, viewport_.width * w, viewport_.height * h};
}

float Camera::Aspect() const {
    const Rect p = PixelRect();
    // A viewport without height counts as square, which avoids dividing by zero.
    return p.height > 0.0f ? p.width / p.height : 1.0f;
}

float Camera::PixelsPerUnit() const {
    // A frame 1080 pixels high at orthographic size 5 shows 10 units, so 108 pixels a unit.
    return PixelRect().height / (2.0f * orthographicSize_);
}

Rect Camera::WorldRect() const {
    const Vector2 c = GetTransform().Position().XY();
    const float h = orthographicSize_ * 2.0f, w = h * Aspect();
    return {c.x - w * 0.5f, c.y - h * 0.5f, w, h};
}

Affine2 Camera::WorldToScreenMatrix() const {
    const Rect p = PixelRect();
    const float ppu = PixelsPerUnit();
    // Read from the right: move the camera to the origin, scale to pixels, then centre on the
    // viewport.
    return Affine2::Translate(p.Center()) * Affine2::Scale({ppu, ppu}) *
           Affine2::Translate(-GetTransform().Position().XY());
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const {
    const Vector2 s = WorldToScreenMatrix().Apply(world.XY());
    return {s.x, s.y, world.z - GetTransform().Position().z};
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const {
    const Vector2 w = WorldToScreenMatrix().Inverse().Apply(screen.XY());
    // Undoes the z subtraction in WorldToScreenPoint.
    return {w.x, w.y, GetTransform().Position().z + screen.z};
}

Vector3 Camera::ScreenToViewportPoint(Vector3 screen) const {
    const Rect p = PixelRect();
    // Needs a viewport with nonzero width and height.
    return {(screen.x - p.x) / p.width, (screen.y - p.y) / p.height, screen.z};
}

Vector3 Camera::ViewportToScreenPoint(Vector3 v) const {
    const Rect p = PixelRect();
    return {p.x + v.x * p.width, p.y + v.y * p.height, v.z};
}

Vector3 Camera::WorldToViewportPoint(Vector3 world) const {
    return ScreenToViewportPoint(WorldToScreenPoint(world));
}

Vector3 Camera::ViewportToWorldPoint(Vector3 viewport) const {
    return ScreenToWorldPoint(ViewportToScreenPoint(viewport));
}

Camera* Camera::Main() {
    Runtime* rt = Runtime::CurrentOrNull();
    if (!rt) return nullptr;
    const auto& cams = rt->GetSubsystem<Renderer>().Cameras();
    // With several tagged cameras, the first in the Renderer's list wins.
    for (Camera* c : cams) {
        if (c->CompareTag("MainCamera")) return c;
    }
    return cams.empty() ? nullptr : cams.front();
}

}  // namespace Engine
