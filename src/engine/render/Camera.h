#pragma once

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/render/Affine2.h"

namespace Engine {

// An orthographic camera looking down -z at its object's position. Its aspect comes from the
// frame (and its viewport); screen points are frame pixels with the origin bottom-left,
// viewport points run 0..1 over the camera's part of the frame.
class Camera : public Component {
public:
    enum class Clear { SolidColor, Nothing };

    float OrthographicSize() const { return orthographicSize_; }  // half the visible height
    void SetOrthographicSize(float size) { orthographicSize_ = size > 1e-4f ? size : 1e-4f; }
    Color BackgroundColor() const { return background_; }
    void SetBackgroundColor(Color c) { background_ = c; }
    Clear ClearFlags() const { return clear_; }
    void SetClearFlags(Clear c) { clear_ = c; }
    float Depth() const { return depth_; }
    void SetDepth(float d) { depth_ = d; }
    // Object layers drawn: bit n for layer n.
    std::uint32_t CullingMask() const { return cullingMask_; }
    void SetCullingMask(std::uint32_t mask) { cullingMask_ = mask; }
    Rect Viewport() const { return viewport_; }
    void SetViewport(Rect normalized) { viewport_ = normalized; }

    Rect PixelRect() const;
    float Aspect() const;
    // Screen pixels per world unit.
    float PixelsPerUnit() const;
    // Visible world rectangle.
    Rect WorldRect() const;
    Affine2 WorldToScreenMatrix() const;

    // z of a screen or viewport point is the distance in front of the camera.
    Vector3 WorldToScreenPoint(Vector3 world) const;
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    Vector3 WorldToViewportPoint(Vector3 world) const;
    Vector3 ViewportToWorldPoint(Vector3 viewport) const;
    Vector3 ScreenToViewportPoint(Vector3 screen) const;
    Vector3 ViewportToScreenPoint(Vector3 viewport) const;

    // The enabled camera tagged "MainCamera", else the first enabled one; null when none.
    static Camera* Main();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    float orthographicSize_ = 5.0f;
    Color background_ = Color::FromBytes(49, 77, 121);
    Clear clear_ = Clear::SolidColor;
    float depth_ = 0.0f;
    std::uint32_t cullingMask_ = 0xffffffffu;
    Rect viewport_{0, 0, 1, 1};
};

}  // namespace Engine
