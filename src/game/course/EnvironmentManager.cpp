/*
 * Passes rebuild requests on to the registered background layers and fairway strips; both are held
 * by weak reference, so one that has been destroyed is skipped rather than called.
 */
#include "game/course/EnvironmentManager.h"

#include "engine/core/Runtime.h"
#include "game/course/EnvironmentController.h"
#include "game/course/ParallaxController.h"

namespace Gorsefield {

EnvironmentManager* EnvironmentManager::Instance() {
    return Engine::Instance<EnvironmentManager>();
}

void EnvironmentManager::Init() {
    for (auto& layer : _parallaxLayers)
        if (ParallaxController* l = layer.Get()) l->SetupEnvironment();
}

void EnvironmentManager::UpdateEnvironment() {
    for (auto& strip : _environments)
        if (EnvironmentController* s = strip.Get()) s->Reset();
}

}  // namespace Gorsefield
