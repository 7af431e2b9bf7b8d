/*
 * Decides where along a flight carts appear, and keeps the carts. CreatePool must run before the
 * first flight. Entering Swing sets the distance of the first check; during Ball, Update compares
 * the ball's distance with it, and SpawnObstacle rolls for a cart, places one just beyond the view
 * and pushes the distance further out. Carts return through ReturnPooledObject and send their hits
 * and sounds through here, so listeners need to know this one object and not each cart. Reset puts
 * the distance back to zero for the next drive.
 */
#include "game/course/ObstacleManager.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "engine/render/Camera.h"
#include "game/audio/SoundManager.h"
#include "game/core/GameManager.h"
#include "game/course/GolfBallController.h"
#include "game/data/PlayerLoader.h"
#include "game/data/RewardsManager.h"
#include "game/services/AdsManager.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

ObstacleManager* ObstacleManager::Instance() {
    return Engine::Instance<ObstacleManager>();
}

void ObstacleManager::CreatePool() {
    if (_poolParent) {
        Engine::Log::Warning("OBSTACLE MANAGER - the pool exists already; CreatePool ignored");
        return;
    }
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    _poolParent = &runtime.CreateObject("ObstaclePool", &GetTransform());
    for (const PooledObstacle& entry : _obstacles) {
        const ObstacleController* original = entry.Obstacle.Get();
        if (!original) {
            Engine::Log::Error("OBSTACLE MANAGER - a pooled obstacle has no template");
            continue;
        }
        std::deque<ObstacleController*>& queue = _pool[original->Type()];
        for (int i = 0; i < entry.NumberToPool; ++i) {
            Engine::GameObject& copy = runtime.Instantiate(original->GetGameObject());
            copy.GetTransform().SetParent(&_poolParent->GetTransform(), true);
            copy.GetTransform().SetLocalPosition({0, 0, 0});
            copy.SetActive(false);
            if (ObstacleController* cart = copy.GetComponent<ObstacleController>())
                queue.push_back(cart);
        }
    }
}

ObstacleController* ObstacleManager::GetPooledObject(ObstacleType type) {
    const auto it = _pool.find(type);
    if (it == _pool.end() || it->second.empty()) {
        Engine::Log::Warning(std::string("** NO POOLED OBJECTS OF TYPE: ") + ToString(type) +
                             " **");
        return nullptr;
    }
    ObstacleController* cart = it->second.front();
    it->second.pop_front();
    cart->GetGameObject().SetActive(true);
    return cart;
}

void ObstacleManager::ReturnPooledObject(ObstacleController* obstacle) {
    if (!obstacle) return;
    Engine::Log::Debug("OBSTACLE MANAGER ReturnPooledObject " + obstacle->Name());
    const auto it = _pool.find(obstacle->Type());
    if (it == _pool.end() || !_poolParent) {
        Engine::Log::Warning(std::string("** NO POOLED OBJECTS OF TYPE: ") +
                             ToString(obstacle->Type()) + " **");
        return;
    }
    // A cart handed back twice would later be handed out twice.
    for (const ObstacleController* idle : it->second)
        if (idle == obstacle) return;
    it->second.push_back(obstacle);
    Engine::GameObject& o = obstacle->GetGameObject();
    o.GetTransform().SetParent(&_poolParent->GetTransform(), true);
    o.GetTransform().SetLocalPosition({0, 0, 0});
    o.SetActive(false);
}

std::size_t ObstacleManager::IdleCount(ObstacleType type) const {
    const auto it = _pool.find(type);
    return it == _pool.end() ? 0 : it->second.size();
}

void ObstacleManager::Awake() {
    RestartCartStream(GetGameObject().GetRuntime().Config().seed);
}

void ObstacleManager::RestartCartStream(std::uint64_t launchSeed) {
    constexpr std::uint64_t kCartStream = 0x6361727473ULL;
    // Mixing in a constant sets this stream apart from others seeded with the plain launch seed,
    // while the same launch seed still repeats the same draws.
    _random.Seed(launchSeed ^ kCartStream);
}

void ObstacleManager::Start() {
    // Looked up once, so the game manager must exist by now or Update never spawns. The ball may
    // come later: Update looks again.
    _gameManager = GameManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &ObstacleManager::HandleStateChanged);
    _ball = GolfBallController::Instance();
    _ads = AdsManager::Instance();
    if (AdsManager* ads = _ads.Get()) ads->OnAdShown.Attach(this, &ObstacleManager::HandleAdShown);
}

void ObstacleManager::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &ObstacleManager::HandleStateChanged);
    if (AdsManager* ads = _ads.Get()) ads->OnAdShown.Detach(this, &ObstacleManager::HandleAdShown);
}

void ObstacleManager::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    if (current == GameStates::Reset) {
        _spawnCount = 0;
        // SetupValues adds to the threshold, so without this zeroing a new drive would begin from
        // the last one's far distance.
        _distanceToSpawn = 0.0f;
        _obstaclesSpawned = 0;
    } else if (current == GameStates::Swing) {
        SetupValues();
    }
}

void ObstacleManager::HandleAdShown() {
    // Stays set until the next check, which then places a cart whatever its roll, provided the
    // pool has one.
    _forceShowMascot = true;
}

int ObstacleManager::ClubPower() const {
    const PlayerManager* player = PlayerManager::Instance();
    return player ? player->ActiveClub().Power : 0;
}

int ObstacleManager::PickerLevel() const {
    // The level read on entering Swing, so an upgrade bought during a flight counts from the next
    // one.
    return _storedPickerFreq.Level;
}

bool ObstacleManager::MascotActive() const {
    const RewardsManager* rewards = RewardsManager::Instance();
    return rewards && rewards->ActiveReward() == RewardTypes::mascot;
}

void ObstacleManager::SetupValues() {
    _storedPickerFreq = Upgrade{GameUpgrades::pickerFrequency, 0};
    if (PlayerLoader::Player())
        if (const Upgrade* upgrade =
                PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::pickerFrequency))
            _storedPickerFreq = *upgrade;
    const float power =
        static_cast<float>(ClubPower()) * TallowmereConstants::METERS_TO_YARDS_INTERNAL;
    _distanceToSpawnRange = {kMinSpawnPercent * power, kMaxSpawnPercent * power};
    _distanceToSpawn += _random.Range(_distanceToSpawnRange.x, _distanceToSpawnRange.y);
}

float ObstacleManager::RightEdge() const {
    const Engine::Camera* camera = Engine::Camera::Main();
    return camera ? camera->ViewportToWorldPoint({1.0f, 0.0f, 0.0f}).x : 0.0f;
}

void ObstacleManager::Update() {
    const GameManager* game = _gameManager.Get();
    if (!game || game->State() != GameStates::Ball) return;
    GolfBallController* ball = _ball.Get();
    if (!ball) ball = (_ball = GolfBallController::Instance()).Get();
    // One check a frame: a ball that has passed several thresholds works through them over the
    // following frames.
    if (ball && ball->GetBallDistance() > _distanceToSpawn) SpawnObstacle(ObstacleType::cart);
}

bool ObstacleManager::PlacesCart(float r, int level, bool mascot, bool forced) {
    // Level 0 already widens the window by one upgrade step, and level 3 by four. A roll below the
    // lower bound fails as surely as one above the upper.
    const float upper = kMaxDefaultPercent + static_cast<float>(level + 1) *
                                                 TallowmereConstants::UPGRADE_PICKER_FREQUENCY;
    return mascot || forced || (kMinDefaultPercent <= r && r <= upper);
}

float ObstacleManager::SpacingBase(int clubPower, int level, bool mascot) {
    float d = static_cast<float>(clubPower) * TallowmereConstants::METERS_TO_YARDS_INTERNAL;
    if (mascot) d /= 2.0f;
    // Higher levels bring checks closer together. If the club gives 200 and a step were 0.1, level
    // 2 with the mascot makes 200 / 2 / 1.2, about 83.
    return d / (1.0f + TallowmereConstants::UPGRADE_PICKER_FREQUENCY * static_cast<float>(level));
}

// Places a cart where the caller says, with no roll and no change to the threshold, so the planned
// checks stay as they were.
ObstacleController* ObstacleManager::PlaceObstacle(ObstacleType type, float x) {
    ObstacleController* cart = GetPooledObject(type);
    if (!cart) return nullptr;
    cart->Init({x, _groundHeight}, ObstacleController::kSpeed);
    OnObstacleSpawned.Invoke(*cart);
    return cart;
}

void ObstacleManager::SpawnObstacle(ObstacleType type) {
    // Drawn even when mascot or force makes the roll moot, so the stream advances alike in either
    // case.
    const float r = _random.Value();
    const int level = PickerLevel();
    const bool mascot = MascotActive();
    if (PlacesCart(r, level, mascot, _forceShowMascot)) {
        if (ObstacleController* cart = GetPooledObject(type)) {
            // A right edge at 50 and a cart 3 wide give x = 56, out of sight. The cart is active
            // by now, as GetPooledObject switches it on.
            cart->Init({RightEdge() + 2.0f * cart->RenderedWidth(), _groundHeight},
                       ObstacleController::kSpeed);
            OnObstacleSpawned.Invoke(*cart);
        }
    }
    // Counts the check, cart or not. The threshold moves on in either case, or Update would roll
    // again on the next frame.
    ++_obstaclesSpawned;
    _forceShowMascot = false;
    // The current distance counts twice on purpose: checks thin out along a long drive.
    const float d = SpacingBase(ClubPower(), level, mascot);
    _distanceToSpawnRange = {_distanceToSpawn + kMinSpawnPercent * d,
                             _distanceToSpawn + kMaxSpawnPercent * d};
    // Take a threshold of 100 and offsets of 20 to 40: the range is 120 to 140, so the new
    // threshold falls between 220 and 240.
    _distanceToSpawn += _random.Range(_distanceToSpawnRange.x, _distanceToSpawnRange.y);
}

void ObstacleManager::SendObstacleHitEvent(const ObstacleController& obstacle, bool exploded) {
    OnObstacleHit.Invoke(obstacle, exploded);
}

void ObstacleManager::SendCartSoundEvent(CartSound sound, bool play) {
    OnCartSound.Invoke(sound, play);
    SoundManager* sounds = SoundManager::Instance();
    // The event has gone out already, so listeners hear of the sound even without a sound manager.
    if (!sounds) return;
    const SoundName name = sound == CartSound::Driving ? SoundName::SFX_GAME_CART_DRIVING
                           : sound == CartSound::Hit   ? SoundName::SFX_GAME_CART_HIT
                                                       : SoundName::SFX_GAME_CART_EXPLODE;
    if (play)
        sounds->PlaySound(name);
    else
        sounds->StopSound(name);
}

}  // namespace Gorsefield
