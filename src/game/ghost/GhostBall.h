#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/render/SpriteRenderer.h"
#include "game/course/GolfBallController.h"
#include "game/ghost/DriveRecord.h"

namespace Gorsefield {

// The best drive's ghost: a translucent ball and its trail following the recorded path frame
// by frame beside the real ball, and a marker standing where that drive ended. Nothing is
// simulated, so the ghost flies the same at any window size.
class GhostBall : public Engine::Component {
public:
    // Starts the ghost at the tee of `ball`, which may stand elsewhere than the record's.
    void Play(const DriveRecord& best, const GolfBallController& ball);

    static constexpr float kAlpha = 0.6f;
    static constexpr int kTrailDots = 8;
    static constexpr int kTrailSpacing = 2;  // frames between dots

    // Where the ghost is `frame` frames into its flight: the path's last point once it ends.
    static Engine::Vector2 At(const std::vector<Engine::Vector2>& path, std::size_t frame);

protected:
    void LateUpdate() override;

private:
    std::vector<Engine::Vector2> _path;
    Engine::WeakRef<Engine::GameObject> _head;
    std::vector<Engine::WeakRef<Engine::GameObject>> _trail;
    std::size_t _frame = 0;
};

}  // namespace Gorsefield
