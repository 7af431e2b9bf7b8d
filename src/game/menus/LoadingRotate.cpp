/*
 * Scales each frame's turn by the frame time, so speed does not depend on frame rate.
 */
#include "game/menus/LoadingRotate.h"

#include "engine/core/Time.h"
#include "engine/core/Transform.h"

namespace Gorsefield {

void LoadingRotate::Update() {
    Engine::Transform& t = GetTransform();
    t.SetLocalRotation(t.LocalRotation() + RotateSpeed * Engine::Time::DeltaTime());
}

}  // namespace Gorsefield
