#pragma once

#include "engine/core/Component.h"

namespace Gorsefield {

// A busy indicator: turns its object about z by RotateSpeed degrees a second while active.
class LoadingRotate : public Engine::Component {
public:
    // Scene setting; negative turns clockwise.
    float RotateSpeed = 1.0f;

protected:
    void Update() override;
};

}  // namespace Gorsefield
