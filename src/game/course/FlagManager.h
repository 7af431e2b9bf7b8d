#pragma once

#include <deque>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Object.h"
#include "game/core/TallowmereConstants.h"
#include "game/course/Flag.h"
#include "game/course/FlagWeightCurve.h"
#include "game/course/GolfBallController.h"
#include "game/data/FlagRewardData.h"
#include "game/data/RewardTypes.h"

namespace Gorsefield {

class GameManager;
class PlayerManager;
class RewardsManager;
class GolfBallController;
struct GolfClubData;

// Decides where the course's flags stand: a fixed number spread over the equipped club's reach,
// laid out before each round, then an open-ended series at random gaps for balls that fly
// further. Also decides which flags are rainbow flags.
class FlagManager : public Engine::Component {
public:
    using GameStates = Tallowmere::TallowmereConstants::GameStates;

    static constexpr float kRainbowTarget = 0.7f;
    static constexpr float kRainbowVariance = 0.05f;
    static constexpr int kMinSections = 3;
    static constexpr float kGroundPieceYards = 34.12064f;

    static FlagManager* Instance();

    // Scene content.
    void SetRainbowWeights(FlagWeightCurve curve) { _rainbowWeights = std::move(curve); }

    // Waits for the first layout, then builds the background layers.
    void Init();
    // The next flag along the course, in order of distance.
    Flag GetNextFlagPoint();
    // Flags with min < Distance < max in layout order; the list is reused by every call.
    const std::vector<Flag>& GetVisibleFlags(int min, int max);
    // Some flag of the layout lies within the close-call distance (inclusive).
    bool CheckCloseCall(float distance) const;
    bool CheckFlagsSet() const { return _initialSetup; }
    // After a hole-frequency upgrade: lay out anew and rebuild the ground.
    void HandleFlagFrequencyUpgrade();

    // Lays the flags out for a club reaching `maxYards` at hole-frequency level `level`.
    void SetupFlagPoints(int maxYards, int level);
    bool DetermineRainbowFlag(float distance);
    const std::vector<Flag>& AllFlags() const { return _allFlags; }
    // How many layouts have been made, so an observer can tell a new layout from a grown one.
    int Layouts() const { return _layouts; }
    // Scenario tests: a flag on ground piece `piece` joins the layout in order of distance (a
    // flag already there only takes the new mark), and the whole layout is handed out again
    // from the tee. The ground shows it once it is laid again.
    void PlaceFlag(int piece, bool rainbow);

    // The ball dropped into (true) or left (false) the hole trigger whose object id is `id`;
    // the flag piece that owns it answers.
    void HandleFlagTriggered(bool holed, int id);
    // The reward the ball now holds (null: none) and whether it came from a rainbow flag;
    // handed to the ball, then announced.
    Engine::Event<const FlagRewardData*, bool> OnFlagDataSet;
    void SendFlagDataSetEvent(const FlagRewardData* data, bool usingRainbow);

    void HandleStateChanged(GameStates current, GameStates previous);
    void HandleClubSelected(const GolfClubData& club);
    void HandleRewardSet(RewardTypes active, RewardTypes previous);

protected:
    void Start() override;
    void OnDestroy() override;

private:
    Engine::Routine InitRoutine();
    void LayoutFromPlayer();
    int MaxYards() const;
    static int HoleFrequencyLevel();
    Flag MakeFlag(int piece);

    FlagWeightCurve _rainbowWeights;
    std::deque<Flag> _flagPoints;
    std::vector<Flag> _allFlags;
    std::vector<Flag> _visibleFlags;
    Flag _lastFlag;
    int _maxYards = 0;
    int _level = 0;
    int _layouts = 0;
    bool _firstNewFlag = true;
    bool _initialSetup = false;

    Engine::WeakRef<GameManager> _gameManager;
    Engine::WeakRef<PlayerManager> _playerManager;
    Engine::WeakRef<RewardsManager> _rewardsManager;
    Engine::WeakRef<GolfBallController> _ball;
};

}  // namespace Gorsefield
