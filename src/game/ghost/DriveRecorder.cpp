/*
 * Fills a single DriveRecord as the run goes on and passes it on each time the results credit
 * coins. Update gathers inputs and frame times, while LateUpdate finds the objects to listen to
 * and samples the ball's path. The events must come in order: Swing clears the last flight, Ball
 * starts the new one, the stopped ball sets outcome and yards, and the credited coins complete the
 * record. `_inFlight` links these steps, being set on entering Ball and cleared when the ball
 * stops. Disk writes go through `_writes`, and the code waits for that queue before it reads a
 * best drive back.
 */
#include "game/ghost/DriveRecorder.h"

#include "engine/core/Clock.h"
#include "engine/core/Runtime.h"
#include "engine/core/Time.h"
#include "engine/platform/Log.h"
#include "engine/render/Screen.h"
#include "game/data/PlayerLoader.h"
#include "game/data/ProfileCodec.h"
#include "game/ghost/GhostBall.h"
#include "game/ghost/GhostPreferences.h"
#include "game/swing/AssistMode.h"

namespace Gorsefield {

// Needed before a record is saved: without it `build` stays empty and ReadDriveRecord refuses the
// file.
void DriveRecorder::SetLaunch(std::uint64_t seed, std::string prefsJson) {
    _record.build = RecordBuild();
    _record.seed = seed;
    _record.prefsJson = std::move(prefsJson);
}

// Undoes the attachments made in Follow, so that the events do not call a recorder that is gone.
// Each object may have gone first, hence the tests.
void DriveRecorder::OnDestroy() {
    if (GameManager* game = _game.Get())
        game->OnStateChanged.Detach(this, &DriveRecorder::HandleStateChanged);
    if (GolfBallController* ball = _ball.Get())
        ball->OnBallStopped.Detach(this, &DriveRecorder::HandleBallStopped);
    if (ResultsMenuController* results = _results.Get())
        results->OnCoinsCredited.Detach(this, &DriveRecorder::HandleCoinsCredited);
}

void DriveRecorder::Update() {
    // Input is sampled before any Update, so this frame's events are all here.
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    const std::uint64_t frame = Engine::Time::FrameCount();
    // Inputs pile up over the whole run and are not cleared at a new swing. The third drive's
    // record therefore also holds the inputs of the first two, with frames counted on the same
    // scale.
    for (const Engine::InputEvent& e : runtime.GetInput().Applied())
        _record.inputs.push_back({frame, e});
    // On the real clock frames differ in length; a replay takes the same steps.
    if (frame > 0 && !runtime.GetClock().Simulated())
        _record.frameSeconds.push_back(runtime.GetTime().frameSeconds);
}

// Called every LateUpdate but searches only for references that are empty, so an object that
// appears later is still found and a handler is attached once to each one found.
void DriveRecorder::Follow() {
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    if (!_game) {
        _game = GameManager::Instance();
        if (GameManager* game = _game.Get())
            game->OnStateChanged.Attach(this, &DriveRecorder::HandleStateChanged);
    }
    if (!_ball) {
        _ball = runtime.FindObjectOfType<GolfBallController>(true);
        if (GolfBallController* ball = _ball.Get())
            ball->OnBallStopped.Attach(this, &DriveRecorder::HandleBallStopped);
    }
    if (!_results) {
        _results = runtime.FindObjectOfType<ResultsMenuController>(true);
        if (ResultsMenuController* results = _results.Get())
            results->OnCoinsCredited.Attach(this, &DriveRecorder::HandleCoinsCredited);
    }
}

void DriveRecorder::LateUpdate() {
    Follow();
    // The profile as this run first loaded it: a replay starts from it.
    if (_record.profileXml.empty()) {
        // Tried each frame until there is a player and its XML could be written. After that the
        // text stays, so later changes to the player data do not reach it.
        if (const PlayerData* player = PlayerLoader::Player())
            if (auto xml = WritePlayerXml(*player)) _record.profileXml = std::move(*xml);
    }
    if (_inFlight) {
        if (const GolfBallController* ball = _ball.Get()) {
            const auto p = ball->GetGameObject().GetTransform().Position();
            _record.path.push_back({p.x, p.y});
        }
    }
}

void DriveRecorder::HandleStateChanged(GameStates current, GameStates /*previous*/) {
    // The ghost flies with one flight only; each flight would otherwise leave one behind.
    if (current != GameStates::Ball) {
        if (Engine::GameObject* ghost = _ghost.Get()) GetGameObject().GetRuntime().Destroy(*ghost);
        _ghost.Reset();
    }
    // A new swing starts a new drive. The empty outcome also tells HandleCoinsCredited that no
    // flight has ended yet. Inputs, frame times and profile are kept, since they belong to the
    // whole run.
    if (current == GameStates::Swing) {
        _record.assisted = AssistModeOn();
        _record.width = Engine::Screen::Width();
        _record.height = Engine::Screen::Height();
        _record.path.clear();
        _record.outcome.clear();
    }
    // A return to Ball before the ball has stopped is still the same flight, so the tee is not
    // read again and no second ghost is made.
    if (current == GameStates::Ball && !_inFlight) {
        _inFlight = true;
        if (const GolfBallController* ball = _ball.Get()) _record.teeX = ball->StartPosition().x;
        ShowGhost();
    }
}

// Clearing the flag ends the sampling of the path in LateUpdate. Without a ball the distance
// counts as 0.
void DriveRecorder::HandleBallStopped(BallStoppedState state) {
    _inFlight = false;
    const GolfBallController* ball = _ball.Get();
    _record.outcome = ToString(state);
    _record.yards = ball ? ball->GetBallYardsExternal() : 0.0f;
}

void DriveRecorder::HandleCoinsCredited(const ResultsCoins& coins) {
    if (_record.outcome.empty()) return;  // results without a drive of their own
    _record.coins = coins.Total;
    _record.driveNumber = ++_drives;
    // Listeners are told before the replay test, so they receive replayed drives too, and before
    // anything is written.
    OnDriveRecorded.Invoke(_record);
    if (_replaying) return;
    _writes.Finish();  // the best so far is on the disk
    std::filesystem::path bestFile = BestDriveFile(_record.assisted);
    std::string why;
    const auto best = LoadDriveRecord(bestFile, why);
    // A best that is absent, unreadable or from another build is replaced. An equal distance is
    // not better: 250 against 250 keeps the older record.
    const bool better = !best || _record.yards > best->yards;
    // One write for both files: the queue keeps only the last of the writes that wait.
    _writes.Submit(
        [record = _record, last = LastDriveFile(), bestFile = std::move(bestFile), better] {
            // Works on its own copies of the record and paths, because the next swing may clear
            // `_record` while this is still writing. A failure with the last drive does not stop
            // the attempt at the best.
            std::string error;
            if (!SaveDriveRecord(record, last, error))
                Engine::Log::Warning("DRIVES - cannot keep the last drive: " + error);
            if (better && !SaveDriveRecord(record, bestFile, error))
                Engine::Log::Warning("DRIVES - cannot keep the best drive: " + error);
        });
}

void DriveRecorder::ShowGhost() {
    if (_replaying || !GhostBallShown()) return;
    // The drive just finished may be the new best and still be waiting in the queue; reading
    // before it is written would show the older one.
    _writes.Finish();
    std::string why;
    auto best = LoadDriveRecord(BestDriveFile(AssistModeOn()), why);
    // There may be no best drive yet, or none this build can read, and the flight then goes on
    // without a ghost. All such tests come before CreateObject, so that leaving early creates
    // nothing.
    if (!best || best->path.empty()) return;
    const GolfBallController* ball = _ball.Get();
    if (!ball) return;
    Engine::Runtime& runtime = GetGameObject().GetRuntime();
    Engine::GameObject& ghost = runtime.CreateObject("GhostBall");
    ghost.AddComponent<GhostBall>().Play(*best, *ball);
    // Kept so that HandleStateChanged can destroy the ghost when the game leaves Ball.
    _ghost = &ghost;
}

}  // namespace Gorsefield
