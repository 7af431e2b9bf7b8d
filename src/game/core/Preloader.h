#pragma once

#include "engine/core/Component.h"

namespace Gorsefield {

// Start-up scene: sets the frame rate and screen policy, then asks for the gameplay scene.
class Preloader : public Engine::Component {
protected:
    void Start() override;

private:
    Engine::Routine Run();
};

}  // namespace Gorsefield
