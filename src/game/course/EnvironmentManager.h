#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/course/EnvironmentController.h"
#include "game/course/ParallaxController.h"

namespace Gorsefield {

// Owns the fairway strips and the background layers, so the flags can rebuild them.
class EnvironmentManager : public Engine::Component {
public:
    static EnvironmentManager* Instance();

    // Scene content.
    void AddEnvironment(EnvironmentController* strip) { _environments.emplace_back(strip); }
    void AddParallaxLayer(ParallaxController* layer) { _parallaxLayers.emplace_back(layer); }

    // Builds every background layer.
    void Init();
    // Rebuilds every fairway strip.
    void UpdateEnvironment();

private:
    std::vector<Engine::WeakRef<EnvironmentController>> _environments;
    std::vector<Engine::WeakRef<ParallaxController>> _parallaxLayers;
};

}  // namespace Gorsefield
