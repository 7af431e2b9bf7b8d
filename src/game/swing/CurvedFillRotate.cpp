/*
 * Turns a needle to match an image's fill. Setup caches the fill range and the rotation
 * difference, and Update then reads the image each frame and maps its fill to an angle. A static
 * component skips Update and is placed by SetPerfectZone instead.
 */
#include "game/swing/CurvedFillRotate.h"

#include "engine/core/GameObject.h"

namespace Gorsefield {

void CurvedFillRotate::Awake() {
    Setup();
}

// Changes to the public fields need a Reset to reach these copies.
void CurvedFillRotate::Setup() {
    _rotDiff = EndRotation - StartingRotation;
    _startFill = StartFill;
    _endFill = EndFill;
}

void CurvedFillRotate::Start() {
    SetFill(_startFill);
    if (IsStatic) SetPerfectZone();
}

void CurvedFillRotate::Reset() {
    Setup();
    // Only the perfect-zone marker is drawn half transparent; a moving needle's fill stays solid.
    if (IsStatic) SetPerfectZone();
    SetFill(_startFill);
    _offsetFill = 0.0f;
}

// Not clamped: for a part from 0.2 to 0.8, a fill of 0.5 gives 0.5, but 0 gives about -0.33.
float CurvedFillRotate::OffsetForFill(float fill) const {
    const float span = _endFill - _startFill;
    return span != 0.0f ? (fill - _startFill) / span : 0.0f;
}

float CurvedFillRotate::RotationForFill(float fill) const {
    // An empty image rests at the start even when the followed part begins later, where the offset
    // would be negative. From 90 to -90 degrees over the whole fill, 0.25 gives 90 - 180 * 0.25 =
    // 45.
    return fill == 0.0f ? StartingRotation : StartingRotation + _rotDiff * OffsetForFill(fill);
}

void CurvedFillRotate::SetPerfectZone() {
    Engine::Image* image = _fillImage.Get();
    if (!image) return;
    // With an end fill of 1 this is 0.1, so for rotations 90 to -90 the marker stands at -90 + 18
    // = -72.
    const float fill = 1.0f - _endFill + kAccuracy;
    image->SetFillAmount(fill);
    image->SetColor(image->GetColor().WithAlpha(0.5f));
    // The zone's marker stands at the zone's lower edge, measured back from the end.
    SetRotation(image->FillAmount() == 0.0f
                    ? StartingRotation
                    : EndRotation - OffsetForFill(image->FillAmount()) * _rotDiff);
}

void CurvedFillRotate::Update() {
    if (IsStatic) return;
    const Engine::Image* image = _fillImage.Get();
    if (!image) return;
    const float fill = image->FillAmount();
    // Outside the followed part the needle and its offset keep their last values.
    if (fill < _startFill || fill > _endFill) return;
    _offsetFill = OffsetForFill(fill);
    SetRotation(RotationForFill(fill));
}

void CurvedFillRotate::SetFill(float fill) {
    if (Engine::Image* image = _fillImage.Get()) image->SetFillAmount(fill);
}

void CurvedFillRotate::SetRotation(float degrees) {
    if (Engine::RectTransform* needle = _needle.Get())
        needle->GetTransform().SetLocalRotation(degrees);
}

}  // namespace Gorsefield
