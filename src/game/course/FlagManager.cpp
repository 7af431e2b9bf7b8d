/*
 * Keeps the flags in two lists: _allFlags answers queries about the whole layout, and _flagPoints
 * is a queue of copies that GetNextFlagPoint empties. SetupFlagPoints fills both; once the queue
 * runs out, GetNextFlagPoint makes further flags and adds them to _allFlags alone. Club choice,
 * the results state and the upgrade start a new layout, while a reward change only rewrites
 * rainbow marks. Ball triggers go out to the flag pieces, and their reward comes back through
 * SendFlagDataSetEvent.
 */
#include "game/course/FlagManager.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"
#include "game/core/GameManager.h"
#include "game/course/EnvironmentManager.h"
#include "game/course/FlagSectionController.h"
#include "game/course/GolfBallController.h"
#include "game/data/PlayerLoader.h"
#include "game/data/RewardsManager.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield {

using Tallowmere::TallowmereConstants;

FlagManager* FlagManager::Instance() {
    return Engine::Instance<FlagManager>();
}

// Makes no layout itself; the first one comes with a club choice, another handler or a direct
// call.
void FlagManager::Start() {
    _gameManager = GameManager::Instance();
    _playerManager = PlayerManager::Instance();
    _rewardsManager = RewardsManager::Instance();
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Attach(this, &FlagManager::HandleStateChanged);
    if (PlayerManager* player = _playerManager.Get())
        player->OnClubSelected.Attach(this, &FlagManager::HandleClubSelected);
    if (RewardsManager* rewards = _rewardsManager.Get())
        rewards->OnRewardSet.Attach(this, &FlagManager::HandleRewardSet);
    _ball = GolfBallController::Instance();
    if (GolfBallController* ball = _ball.Get())
        ball->OnFlagTriggered.Attach(this, &FlagManager::HandleFlagTriggered);
    Engine::Log::Debug("FLAG SUBSCRIBE");
}

void FlagManager::OnDestroy() {
    if (GameManager* game = _gameManager.Get())
        game->OnStateChanged.Detach(this, &FlagManager::HandleStateChanged);
    if (PlayerManager* player = _playerManager.Get())
        player->OnClubSelected.Detach(this, &FlagManager::HandleClubSelected);
    if (RewardsManager* rewards = _rewardsManager.Get())
        rewards->OnRewardSet.Detach(this, &FlagManager::HandleRewardSet);
    if (GolfBallController* ball = _ball.Get())
        ball->OnFlagTriggered.Detach(this, &FlagManager::HandleFlagTriggered);
}

void FlagManager::Init() {
    StartRoutine(InitRoutine());
}

Engine::Routine FlagManager::InitRoutine() {
    while (!_initialSetup)
        co_await Engine::NextFrame{};
    if (EnvironmentManager* environment = EnvironmentManager::Instance()) environment->Init();
}

// Without a player manager the reach is 0: the layout stays empty and the open-ended series starts
// at piece 1.
int FlagManager::MaxYards() const {
    // The club may be equipped before this component has started.
    PlayerManager* player = _playerManager.Get();
    if (!player) player = PlayerManager::Instance();
    return player ? player->GetGolferMaxYards() : 0;
}

int FlagManager::HoleFrequencyLevel() {
    if (!PlayerLoader::Player()) return 0;
    const Upgrade* upgrade = PlayerLoader::Instance().GetUpgradeByStat(GameUpgrades::holeFrequency);
    return upgrade ? upgrade->Level : 0;
}

void FlagManager::LayoutFromPlayer() {
    SetupFlagPoints(MaxYards(), HoleFrequencyLevel());
}

bool FlagManager::DetermineRainbowFlag(float distance) {
    RewardsManager* rewards = _rewardsManager.Get();
    if (!rewards) rewards = RewardsManager::Instance();
    // The reward is tested before the distance, so it turns even the nearest flags rainbow.
    if (rewards && rewards->ActiveReward() == RewardTypes::rainbow) return true;
    if (distance < TallowmereConstants::RAINBOW_FLAG_MIN_DISTANCE) return false;
    // The curve's output must land between about 0.65 and 0.75, so its shape sets how often a
    // rainbow flag comes up.
    const float r = _rainbowWeights.Evaluate(Engine::Random::Value());
    return std::fabs(r - kRainbowTarget) <= kRainbowVariance;
}

Flag FlagManager::MakeFlag(int piece) {
    const float distance = static_cast<float>(piece) * kGroundPieceYards;
    return Flag(distance, DetermineRainbowFlag(distance), piece);
}

void FlagManager::SetupFlagPoints(int maxYards, int level) {
    _maxYards = maxYards;
    _level = level;
    _allFlags.clear();
    _visibleFlags.clear();
    _flagPoints.clear();
    _firstNewFlag = true;

    const int count = std::max(level + TallowmereConstants::GAMEPLAY_DEFAULT_FLAGS, 2);
    // A reach of 300 yards is 8.79 pieces, rounded up to 9, so the candidates run from piece 2 to
    // 8.
    const int pieces =
        static_cast<int>(std::ceil(static_cast<float>(maxYards) / kGroundPieceYards));
    std::vector<int> candidates;
    for (int p = 2; p <= pieces - 1; ++p)
        candidates.push_back(p);
    const int available = static_cast<int>(candidates.size());
    // Each turn draws from the next run of seg candidates, which spreads the flags out. With 9
    // pieces and a count of 3 the runs start at indexes 0, 3 and 6; the last is capped at 6, fails
    // e > start and gives no flag, so count is an upper limit.
    const int seg = pieces / count;
    for (int k = 0; k < count; ++k) {
        const int start = k * seg;
        const int end = std::min(available - 1, start + seg);
        const int e = std::max(end, 1);
        if (e > start && start < available && e <= available) {
            const int piece = candidates[static_cast<std::size_t>(Engine::Random::Range(start, e))];
            Flag flag = MakeFlag(piece);
            _flagPoints.push_back(flag);
            _allFlags.push_back(flag);
        }
    }
    ++_layouts;
    _initialSetup = true;
}

void FlagManager::PlaceFlag(int piece, bool rainbow) {
    // Relies on _allFlags rising by piece: the first flag at or past the piece is the one to
    // re-mark or the insertion point.
    auto at = std::find_if(_allFlags.begin(), _allFlags.end(),
                           [piece](const Flag& f) { return f.PieceNumber >= piece; });
    if (at != _allFlags.end() && at->PieceNumber == piece)
        at->Rainbow = rainbow;
    else
        _allFlags.insert(at, Flag(static_cast<float>(piece) * kGroundPieceYards, rainbow, piece));
    _flagPoints.assign(_allFlags.begin(), _allFlags.end());
    // Further flags must still come after the furthest flag handed out.
    const int base =
        static_cast<int>(std::floor(static_cast<float>(_maxYards) / kGroundPieceYards));
    // The replayed queue leaves _lastFlag on the furthest flag. With base 8 and a flag on piece
    // 12, the next new one lands on 15 or later; with _firstNewFlag still set it would fall back
    // to 9.
    if (_allFlags.back().PieceNumber > base) _firstNewFlag = false;
    _initialSetup = true;
}

Flag FlagManager::GetNextFlagPoint() {
    if (!_flagPoints.empty()) {
        _lastFlag = _flagPoints.front();
        _flagPoints.pop_front();
        return _lastFlag;
    }
    const int base =
        static_cast<int>(std::floor(static_cast<float>(_maxYards) / kGroundPieceYards));
    // The floor of 4 keeps the upper bound above kMinSections at high levels.
    const int gap = Engine::Random::Range(
        kMinSections,
        std::max(4, TallowmereConstants::GAMEPLAY_DEFAULT_MAX_PIECES_EXTRA_FLAG - _level));
    int piece = 0;
    if (_firstNewFlag) {
        _firstNewFlag = false;
        // The first piece past the reach: for 300 yards base is 8, so the flag stands on 9, about
        // 307 yards out.
        piece = base + 1;
    } else {
        piece = _lastFlag.PieceNumber + gap;
    }
    _lastFlag = MakeFlag(piece);
    _allFlags.push_back(_lastFlag);
    return _lastFlag;
}

const std::vector<Flag>& FlagManager::GetVisibleFlags(int min, int max) {
    _visibleFlags.clear();
    for (const Flag& flag : _allFlags) {
        if (static_cast<float>(min) < flag.Distance && flag.Distance < static_cast<float>(max))
            _visibleFlags.push_back(flag);
    }
    return _visibleFlags;
}

bool FlagManager::CheckCloseCall(float distance) const {
    return std::any_of(_allFlags.begin(), _allFlags.end(), [distance](const Flag& flag) {
        return std::fabs(flag.Distance - distance) <= TallowmereConstants::BALL_CLOSE_CALL_DISTANCE;
    });
}

void FlagManager::HandleFlagFrequencyUpgrade() {
    // The strips lay their pieces afresh on the rebuild, so the new flags must be in place first.
    LayoutFromPlayer();
    if (EnvironmentManager* environment = EnvironmentManager::Instance())
        environment->UpdateEnvironment();
}

void FlagManager::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    // The next round's layout is made while the results show.
    if (current == GameStates::Results) LayoutFromPlayer();
}

void FlagManager::HandleClubSelected(const GolfClubData& /*club*/) {
    LayoutFromPlayer();
    if (EnvironmentManager* environment = EnvironmentManager::Instance())
        environment->UpdateEnvironment();
}

void FlagManager::HandleRewardSet(RewardTypes active, RewardTypes previous) {
    // Pieces already on the ground keep their look; only the layout's marks change.
    if (active == RewardTypes::rainbow) {
        for (Flag& flag : _allFlags)
            flag.Rainbow = true;
    } else if (previous == RewardTypes::rainbow) {
        for (Flag& flag : _allFlags)
            flag.Rainbow = false;
    }
    // Queued flags are handed out from their own copies.
    for (Flag& queued : _flagPoints) {
        // Matched by piece number, since positions differ once flags have left the queue.
        for (const Flag& flag : _allFlags)
            if (flag.PieceNumber == queued.PieceNumber) queued.Rainbow = flag.Rainbow;
    }
}

// Asks each piece, as no map from trigger id to piece is kept; the ones that don't own the id do
// nothing.
void FlagManager::HandleFlagTriggered(bool holed, int id) {
    for (FlagSectionController* piece :
         GetGameObject().GetRuntime().FindObjectsOfType<FlagSectionController>())
        piece->HandleFlagTriggered(holed, id);
}

void FlagManager::SendFlagDataSetEvent(const FlagRewardData* data, bool usingRainbow) {
    // The ball gets its own copy first. Listeners get the sender's pointer, whose record a rainbow
    // piece overwrites when its cycle runs on.
    if (GolfBallController* ball = _ball.Get())
        ball->SetFlagData(data ? std::optional<FlagRewardData>(*data) : std::nullopt, usingRainbow);
    OnFlagDataSet.Invoke(data, usingRainbow);
}

}  // namespace Gorsefield
