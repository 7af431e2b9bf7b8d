/*
 * Builds a stack of lanes across the camera's view and fills them with obstacles wave by wave. It
 * follows the gameplay manager's events: a difficulty change decides which lanes are open, and a
 * wave draws its lanes at random from those. The lanes must exist before a difficulty event
 * arrives, or none are open until the next one. While the camera zooms, the lanes' common parent
 * is scaled along with it.
 */
#include "game/course/LaneManager.h"

#include <cmath>
#include <cstdlib>
#include <string>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/GolfBallGameplayManager.h"
#include "game/course/LaneObstacleManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

LaneManager* LaneManager::Instance() {
    return Engine::Instance<LaneManager>();
}

void LaneManager::SetLaneParent(Engine::Transform* parent) {
    _laneParent = parent ? &parent->GetGameObject() : nullptr;
}

void LaneManager::Start() {
    _manager = GolfBallGameplayManager::Instance();
    if (GolfBallGameplayManager* m = _manager.Get()) {
        m->OnDifficultyIncrease.Attach(this, &LaneManager::HandleDifficultyIncrease);
        m->OnSpawnWave.Attach(this, &LaneManager::HandleSpawnWave);
        m->OnWarningTimeComplete.Attach(this, &LaneManager::HandleWarningTimeComplete);
    }
    if (_setupOnStart) SetupLanes();
}

void LaneManager::OnDestroy() {
    if (GolfBallGameplayManager* m = _manager.Get()) {
        m->OnDifficultyIncrease.Detach(this, &LaneManager::HandleDifficultyIncrease);
        m->OnSpawnWave.Detach(this, &LaneManager::HandleSpawnWave);
        m->OnWarningTimeComplete.Detach(this, &LaneManager::HandleWarningTimeComplete);
    }
}

void LaneManager::SetupLanes() {
    if (!_lanes.empty()) {
        Engine::Log::Warning("LANES - the lanes are already built; SetupLanes keeps them");
        return;
    }
    const Engine::Camera* camera = Engine::Camera::Main();
    const Engine::GameObject* original = _laneTemplate.Get();
    Engine::GameObject* parentObject = _laneParent.Get();
    if (!camera || !original || !parentObject) {
        Engine::Log::Error("LANES - SetupLanes needs a main camera, a lane template and a parent");
        return;
    }
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    Engine::Transform& parent = parentObject->GetTransform();
    const float viewWidth = camera->WorldRect().width;
    const float viewHeight = 2.0f * camera->OrthographicSize();
    const int count = NumberOfLanes;
    int c = 0;
    for (int i = 0; i < count; ++i) {
        // Created without a parent, so the stripe is measured free of the parent's scale.
        Engine::GameObject& object = runtime.Instantiate(*original);
        object.SetActive(true);
        Lane* lane = object.GetComponent<Lane>();
        if (!lane) {
            Engine::Log::Error("LANES - the lane template has no Lane");
            runtime.Destroy(object);
            return;
        }
        lane->LaneNumber = c;
        Engine::SpriteRenderer* stripe = lane->Sprite();
        // Used for stacking when the stripe is missing or has no size.
        float laneHeight = viewHeight / static_cast<float>(count);
        if (stripe) {
            Engine::Transform& st = stripe->GetTransform();
            // Back to unit scale first, so that the bounds give the natural size to divide by.
            st.SetLocalScale({1, 1, 1});
            const Engine::Rect bounds = stripe->Bounds();
            if (bounds.width > 0.0f && bounds.height > 0.0f) {
                // For a 20 by 10 view, five lanes and a 2 by 1 stripe, the scale is 10 by 2 and
                // each lane is 2 high.
                st.SetLocalScale({viewWidth / bounds.width,
                                  viewHeight / bounds.height / static_cast<float>(count), 1.0f});
                laneHeight = stripe->Bounds().height;
            } else {
                Engine::Log::Warning("LANES - the lane stripe has no size; it is left unscaled");
            }
            Engine::Color colour = stripe->GetColor();
            // Only odd lanes are tinted, so neighbours alternate between visible and clear.
            colour.a = std::abs(c) % 2 == 1 ? _laneAlpha : 0.0f;
            stripe->SetColor(colour);
        }
        // Stacked about the parent, so the lanes sit over the view wherever the camera starts.
        object.GetTransform().SetParent(&parent, false);
        // The lane keeps a world scale of one whatever the parent's scale.
        const Engine::Vector3 ps = parent.LossyScale();
        // A parent scale of 2 gives 0.5 here; a zero scale is passed over to avoid dividing by it.
        object.GetTransform().SetLocalScale(
            {ps.x != 0.0f ? 1.0f / ps.x : 1.0f, ps.y != 0.0f ? 1.0f / ps.y : 1.0f, 1.0f});
        const Engine::Vector3 base = parent.Position();
        // Lane 0 sits on the parent, positive numbers above it and negative ones below.
        object.GetTransform().SetPosition({base.x, base.y + static_cast<float>(c) * laneHeight,
                                           object.GetTransform().Position().z});
        lane->CreateWarning();
        _lanes.emplace_back(lane);
        // Steps outward, one side then the other: 0, 1, -1, 2, -2. An even count leaves the extra
        // lane on the positive side.
        c = c == 0 ? 1 : (c > 0 ? -c : -c + 1);
    }
    // The camera size the lanes were fitted to; LateUpdate measures zoom against it and does
    // nothing while it is zero.
    _setupSize = camera->OrthographicSize();
    // The first lane built is number 0, the middle one.
    if (!_lanes.empty()) OnLanesSetup.Invoke(_lanes.front().Get());
}

void LaneManager::LateUpdate() {
    const Engine::Camera* camera = Engine::Camera::Main();
    Engine::GameObject* parent = _laneParent.Get();
    if (_setupSize <= 0.0f || !camera || !parent) return;
    // Built at size 5 and now viewed at 6, the lanes grow by 1.2 and still fill the view.
    const float zoom = camera->OrthographicSize() / _setupSize;
    parent->GetTransform().SetLocalScale({zoom, zoom, 1.0f});
}

Lane* LaneManager::GetLane(int laneNumber) const {
    for (const auto& ref : _lanes)
        if (Lane* lane = ref.Get(); lane && lane->LaneNumber == laneNumber) return lane;
    return nullptr;
}

std::vector<Lane*> LaneManager::Lanes() const {
    std::vector<Lane*> out;
    for (const auto& ref : _lanes)
        if (Lane* lane = ref.Get()) out.push_back(lane);
    return out;
}

std::vector<Lane*> LaneManager::ActiveLanes() const {
    std::vector<Lane*> out;
    for (const auto& ref : _activeLanes)
        if (Lane* lane = ref.Get()) out.push_back(lane);
    return out;
}

void LaneManager::HandleDifficultyIncrease(DifficultyData data) {
    const int reach = OpenLaneReach(data.NumberOfLanes);
    // Rebuilt from scratch, so a smaller reach closes lanes again. A reach of 1 opens lanes 0, 1
    // and -1.
    _activeLanes.clear();
    for (const auto& ref : _lanes) {
        Lane* lane = ref.Get();
        if (!lane) continue;
        lane->IsOpen = std::abs(lane->LaneNumber) <= reach;
        if (lane->IsOpen) _activeLanes.push_back(lane);
    }
}

void LaneManager::HandleSpawnWave(DifficultyData data) {
    Engine::Log::Debug("HandleSpawnWave");
    // A separate list, so that picks can be struck off without closing the lanes.
    std::vector<Lane*> free = ActiveLanes();
    _lastWave.clear();
    // Stops early when the open lanes run out: three open lanes take at most three obstacles,
    // whatever the maximum.
    for (int i = 0; i < data.MaxObstacles && !free.empty(); ++i) {
        const int pick = Engine::Random::Range(0, static_cast<int>(free.size()));
        PlaceObstacle(*free[static_cast<std::size_t>(pick)], data.WarningTime);
        // Struck off even if no obstacle could be placed, so no lane is tried twice in one wave.
        free.erase(free.begin() + pick);
    }
}

void LaneManager::PlaceObstacle(Lane& lane, float warningTime) {
    const LaneObstacleType type = LaneObstacleManager::GetRandomObstacleType();
    LaneObstacleManager* pool = LaneObstacleManager::Instance();
    LaneObstacleController* obstacle = pool ? pool->GetPooledObject(type) : nullptr;
    const Engine::Camera* camera = Engine::Camera::Main();
    // No copy to fly, no warning: the lane stays quiet rather than announce nothing.
    if (!obstacle || !camera) return;
    Engine::Transform& t = obstacle->GetTransform();
    // Riding under the lane, the obstacle moves and scales with it as the camera zooms.
    t.SetParent(&lane.GetTransform(), true);
    const Engine::Rect view = camera->WorldRect();
    const float y = lane.GetTransform().Position().y;
    const Engine::SpriteRenderer* sprite = obstacle->Sprite();
    const float width = sprite ? sprite->Bounds().width : 0.0f;
    // Starts a full sprite width beyond the right edge, out of sight.
    t.SetPosition({view.XMax() + width, y, t.Position().z});
    // The goal is as far beyond the left edge, turned into the lane's own space because the
    // obstacle is now its child.
    const Engine::Vector3 target =
        lane.GetTransform().InverseTransformPoint({view.x - width, y, 0.0f});
    obstacle->Init({target.x, target.y}, TallowmereConstants::ENEMY_BASE_SPEED);
    // Comes last, so a lane only warns of an obstacle that is really there.
    lane.OnEnemySpawned(type, warningTime);
    _lastWave.push_back({lane.LaneNumber, type});
}

void LaneManager::HandleWarningTimeComplete() {}

}  // namespace Gorsefield
