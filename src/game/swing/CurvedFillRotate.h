#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace Gorsefield {

// The needle of a fill-style meter stage: it turns along the edge of a filling image, so the
// needle always points at the fill's front. A static one instead marks the perfect zone at the
// top of the fill, half transparent.
class CurvedFillRotate : public Engine::Component {
public:
    // Scene content.
    float StartingRotation = 0.0f;
    float EndRotation = 0.0f;
    // The part of the image's fill the needle follows.
    float StartFill = 0.0f;
    float EndFill = 1.0f;
    bool IsStatic = false;
    void SetFillImage(Engine::Image* image) { _fillImage = image; }
    void SetNeedle(Engine::RectTransform* needle) { _needle = needle; }

    // How far along the followed part the fill is, 0 to 1.
    float OffsetFill() const { return _offsetFill; }
    Engine::Image* FillImage() const { return _fillImage.Get(); }

    void Reset();

    // The needle's rotation for a fill, as a moving needle shows it.
    float RotationForFill(float fill) const;
    // The fraction of the followed part a fill reaches; 0 when the part has no length.
    float OffsetForFill(float fill) const;

    static constexpr float kAccuracy = 0.1f;

protected:
    void Awake() override;
    void Start() override;
    void Update() override;

private:
    void Setup();
    void SetPerfectZone();
    void SetFill(float fill);
    void SetRotation(float degrees);

    Engine::WeakRef<Engine::Image> _fillImage;
    Engine::WeakRef<Engine::RectTransform> _needle;
    float _rotDiff = 0.0f;
    float _startFill = 0.0f;
    float _endFill = 1.0f;
    float _offsetFill = 0.0f;
};

}  // namespace Gorsefield
