#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/course/DifficultyData.h"
#include "game/course/Lane.h"

namespace Gorsefield {

class GolfBallGameplayManager;

// One obstacle of a wave: the lane it crosses and what it is.
struct LanePlacement {
    int LaneNumber = 0;
    LaneObstacleType Type = LaneObstacleType::bird;
};

// Builds the air lanes over the view, opens more of them as the level rises and puts each
// wave's obstacles into distinct open lanes, just past the right edge of the view. The lane
// parent grows with the camera's zoom, so lanes, warnings and obstacles keep their place and
// size on screen however far the camera zooms out.
class LaneManager : public Engine::Component {
public:
    static LaneManager* Instance();

    // Raised by SetupLanes with the first lane.
    Engine::Event<Lane*> OnLanesSetup;

    // Scene content.
    void SetNumberOfLanes(int count) { NumberOfLanes = count; }
    void SetLaneTemplate(Engine::GameObject* laneTemplate) { _laneTemplate = laneTemplate; }
    void SetLaneParent(Engine::Transform* parent);
    // The gameplay scene builds its lanes as it starts, before any flight can announce a level.
    void SetSetupOnStart(bool setup) { _setupOnStart = setup; }

    // Builds NumberOfLanes lanes, numbered 0, 1, −1, 2, −2, ... out from the middle, each an
    // equal share of the view's height. Runs once; later calls keep the lanes there are.
    void SetupLanes();
    Lane* GetLane(int laneNumber) const;
    std::vector<Lane*> Lanes() const;
    std::vector<Lane*> ActiveLanes() const;
    // What the latest wave put where, in placing order.
    const std::vector<LanePlacement>& LastWave() const { return _lastWave; }

    int NumberOfLanes = 7;

protected:
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

private:
    void HandleDifficultyIncrease(DifficultyData data);
    void HandleSpawnWave(DifficultyData data);
    void HandleWarningTimeComplete();
    void PlaceObstacle(Lane& lane, float warningTime);

    Engine::WeakRef<Engine::GameObject> _laneTemplate;
    Engine::WeakRef<Engine::GameObject> _laneParent;
    float _laneAlpha = 0.1f;
    bool _setupOnStart = false;
    float _setupSize = 0.0f;  // the camera's size when the lanes were built
    std::vector<LanePlacement> _lastWave;
    std::vector<Engine::WeakRef<Lane>> _lanes;
    std::vector<Engine::WeakRef<Lane>> _activeLanes;
    Engine::WeakRef<GolfBallGameplayManager> _manager;
};

}  // namespace Gorsefield
