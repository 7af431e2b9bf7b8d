#pragma once

#include <vector>

#include "engine/math/Vector.h"
#include "engine/render/Renderable.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

// The root of a screen-space UI: lays its children out on a virtual screen of the reference
// resolution, scaled to the frame, and draws them over the world in hierarchy order.
class Canvas : public Overlay {
public:
    // How a frame of another shape than the reference is met. Expand scales so the whole
    // reference rectangle fits (the canvas grows along the longer side, so centred layouts stay
    // whole and edge-anchored ones move out to the edges); Match blends width and height
    // matching in log space by MatchWidthOrHeight.
    enum class ScreenMatch { Expand, Match };

    Vector2 ReferenceResolution() const { return reference_; }
    void SetReferenceResolution(Vector2 r) { reference_ = r; }
    ScreenMatch GetScreenMatch() const { return screenMatch_; }
    void SetScreenMatch(ScreenMatch m) { screenMatch_ = m; }
    // With ScreenMatch::Match: 0 matches the width, 1 the height.
    float MatchWidthOrHeight() const { return match_; }
    void SetMatchWidthOrHeight(float m) { match_ = m; }

    // Frame pixels per canvas unit.
    float ScaleFactor() const;
    // The canvas's own rectangle (origin bottom-left, canvas units) and its map to the frame.
    UiLayout RootLayout() const;

    void DrawOverlay(DrawContext& context) override;

protected:
    void OnEnable() override;

private:
    Vector2 reference_{1920.0f, 1080.0f};
    ScreenMatch screenMatch_ = ScreenMatch::Expand;
    float match_ = 0.5f;
};

// Fades and locks a subtree: alpha multiplies every widget under it; not interactable makes
// its selectables unpressable; not blocking lets pointers through.
class CanvasGroup : public Component {
public:
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
};

// Clips the widgets under it to its rectangle (scroll views put one on their viewport).
class RectMask : public Component {};

// One widget as drawn this frame, in draw order (children after their parent).
struct UiNode {
    GameObject* object = nullptr;
    UiLayout layout;
    float alpha = 1.0f;
    bool interactable = true;
    bool blocksRaycasts = true;
    bool clipped = false;
    Rect clip;  // screen rectangle the node is clipped to, when clipped
};
std::vector<UiNode> FlattenCanvas(Canvas& canvas);

}  // namespace Engine
