#pragma once

#include <deque>
#include <map>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/math/Vector.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/ObstacleController.h"
#include "game/data/Upgrade.h"

namespace Gorsefield {

class AdsManager;
class GameManager;
class GolfBallController;

// A template cart and how many copies of it the pool keeps.
struct PooledObstacle {
    int NumberToPool = 0;
    Engine::WeakRef<ObstacleController> Obstacle;
};

// Sends carts onto the course during a flight: each time the ball passes the next spawn
// distance it decides whether a cart comes, and puts one just beyond the right edge of the view.
// Carts come from a fixed pool that never grows, so a flight makes and destroys nothing.
class ObstacleManager : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    static constexpr float kMinSpawnPercent = 0.4f;
    static constexpr float kMaxSpawnPercent = 0.7f;
    static constexpr float kMinDefaultPercent = 0.2f;
    static constexpr float kMaxDefaultPercent = 0.4f;

    static ObstacleManager* Instance();

    // Scene content; then CreatePool, once.
    void SetObstacles(std::vector<PooledObstacle> obstacles) { _obstacles = std::move(obstacles); }
    void CreatePool();

    // The oldest idle cart of that type, now active; null (with a warning) when none is left.
    ObstacleController* GetPooledObject(ObstacleType type);
    void ReturnPooledObject(ObstacleController* obstacle);
    std::size_t IdleCount(ObstacleType type) const;

    // Takes a cart from the pool and starts it at world x `x` on the ground; null when the
    // pool is empty.
    ObstacleController* PlaceObstacle(ObstacleType type, float x);
    // One spawn check: maybe a cart, then the next spawn distance.
    void SpawnObstacle(ObstacleType type);

    void HandleStateChanged(GameStates current, GameStates previous);
    // The carts draw from a stream of their own, started from the launch's seed; a run that
    // plays many drives restarts it for each, as a launch with `seed` would.
    void RestartCartStream(std::uint64_t launchSeed);
    // An interstitial or rewarded ad was shown: the next check sends a cart whatever the draw.
    void HandleAdShown();

    // Whether a check with draw `r` places a cart at picker-frequency level `level`.
    static bool PlacesCart(float r, int level, bool mascot, bool forced);
    // The spacing base of the checks after the first: the club's power in internal yards,
    // halved by the mascot bonus and divided by 1 + 0.1 per level.
    static float SpacingBase(int clubPower, int level, bool mascot);

    float DistanceToSpawn() const { return _distanceToSpawn; }
    Engine::Vector2 DistanceToSpawnRange() const { return _distanceToSpawnRange; }
    int ObstaclesSpawned() const { return _obstaclesSpawned; }
    bool ForceShowMascot() const { return _forceShowMascot; }
    float GroundHeight() const { return _groundHeight; }
    // The height of the ground's surface, where the carts drive; the scene sets it.
    void SetGroundHeight(float y) { _groundHeight = y; }

    // A cart was placed; the ball first touched a cart (false) or blew it up (true).
    Engine::Event<const ObstacleController&> OnObstacleSpawned;
    Engine::Event<const ObstacleController&, bool> OnObstacleHit;
    // A cart starts (true) or stops (false) one of its sounds.
    Engine::Event<CartSound, bool> OnCartSound;
    void SendObstacleHitEvent(const ObstacleController& obstacle, bool exploded);
    void SendCartSoundEvent(CartSound sound, bool play);

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;

private:
    void SetupValues();
    int ClubPower() const;
    int PickerLevel() const;
    bool MascotActive() const;
    float RightEdge() const;

    std::vector<PooledObstacle> _obstacles;
    std::map<ObstacleType, std::deque<ObstacleController*>> _pool;
    Engine::GameObject* _poolParent = nullptr;
    float _groundHeight = 0.0f;
    int _spawnCount = 0;
    Engine::Vector2 _distanceToSpawnRange{};
    float _distanceToSpawn = 0.0f;
    int _obstaclesSpawned = 0;
    bool _forceShowMascot = false;
    Upgrade _storedPickerFreq{GameUpgrades::pickerFrequency, 0};
    // The carts draw from their own stream, seeded from the run's seed, so sending a cart (or
    // not) never reshuffles the swing, the flags or anything else that draws.
    Engine::RandomSource _random;

    Engine::WeakRef<GameManager> _gameManager;
    Engine::WeakRef<AdsManager> _ads;
    Engine::WeakRef<GolfBallController> _ball;
};

}  // namespace Gorsefield
