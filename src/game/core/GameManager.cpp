/*
 * Moves a round from state to state. When the game scene becomes active, a routine initialises the
 * player and sprite managers and enters Menu; the player manager's two completion events later
 * lead to Ball and then Results. These moves, and both steps of a reset, go through SetGameState,
 * which tells the listeners, adjusts the music and checks the connection.
 */
#include "game/core/GameManager.h"

#include "engine/core/Runtime.h"
#include "engine/platform/PlayerPrefs.h"
#include "game/audio/SoundManager.h"
#include "game/core/Helper.h"
#include "game/core/LoadingManager.h"
#include "game/course/SpriteManager.h"
#include "game/services/AdsManager.h"
#include "game/services/ConnectionManager.h"
#include "game/swing/PlayerManager.h"

namespace Gorsefield {

using Tallowmere::Helper;
using Tallowmere::TallowmereConstants;

GameManager* GameManager::Instance() {
    return Engine::Instance<GameManager>();
}

void GameManager::Awake() {
    _state = GameStates::None;
    if (GameManager* first = Instance(); first && first != this) {
        // A later scene brought a second copy; the first keeps its state and listeners.
        Engine::Destroy(GetGameObject());
        return;
    }
    GetGameObject().GetRuntime().DontDestroyOnLoad(GetGameObject());
}

void GameManager::Start() {
    Engine::SceneManager& scenes = GetGameObject().GetRuntime().GetScenes();
    scenes.ActiveSceneChanged.Attach(this, &GameManager::HandleSceneChanged);
    _subscribed = true;
    const Engine::Scene active = scenes.GetActiveScene();
    // The game scene can already be active when this subscribes, and no change event would follow,
    // so the handler is called by hand with the same scene as both arguments.
    if (active.name == TallowmereConstants::SCENE_GAME) HandleSceneChanged(active, active);
}

void GameManager::OnDestroy() {
    // A second copy destroyed before its Start has attached nothing, so there is nothing to
    // detach.
    if (_subscribed)
        GetGameObject().GetRuntime().GetScenes().ActiveSceneChanged.Detach(
            this, &GameManager::HandleSceneChanged);
}

void GameManager::HandleSceneChanged(Engine::Scene previous, Engine::Scene current) {
    Helper::Log("GAME MANAGER - HandleSceneChanged " + previous.name + " " + current.name);
    const Engine::Scene active = GetGameObject().GetRuntime().GetScenes().GetActiveScene();
    if (active.name == TallowmereConstants::SCENE_GAME) StartRoutine(StartupRoutine());
}

Engine::Routine GameManager::StartupRoutine() {
    co_await Engine::EndOfFrame{};
    if (PlayerManager* player = PlayerManager::Instance()) {
        player->Init();
        player->OnGolfSwingComplete.Attach(this, &GameManager::HandleGolfSwingComplete);
        player->OnGolfBallComplete.Attach(this, &GameManager::HandleGolfBallComplete);
    }
    if (SpriteManager* sprites = SpriteManager::Instance()) sprites->Init();
    SetGameState(GameStates::Menu);
}

void GameManager::HandleGolfSwingComplete() {
    Helper::Log("GAME MANAGER - HandleGolfSwingComplete ");
    SetGameState(GameStates::Ball);
}

void GameManager::HandleGolfBallComplete() {
    SetGameState(GameStates::Results);
}

// While listeners run, State() still returns the old state; they must take the new one from the
// first argument.
void GameManager::SetGameState(GameStates state) {
    if (state != _state) {
        OnStateChanged.Invoke(state, _state);
        _state = state;
    }
    // The music step runs on every call, so repeating a state repeats its fade.
    if (SoundManager* sounds = SoundManager::Instance()) {
        // A missing key reads as 0, which is silence, so the switch has to be stored before the
        // music can be heard.
        const float music =
            Engine::PlayerPrefs::GetFloat(TallowmereConstants::MUSIC_SETTINGS_VALUE, 0.0f);
        if (state == GameStates::Menu || state == GameStates::Results) {
            if (!sounds->IsMusicPlaying()) {
                // Music that has to be started begins at zero volume, and the fade below then
                // brings it in.
                sounds->SetMusicVolume(0.0f);
                sounds->PlayMusicByScene(TallowmereConstants::SCENE_GAME);
            }
            sounds->FadeMusic(music, false, false);
        } else if (state == GameStates::Swing) {
            // A swing plays over quieter music, at 45% of the stored level: 1.0 gives 0.45, and 0
            // stays silent.
            sounds->FadeMusic(music * 0.45f, true, false);
        }
    }
    if (state == GameStates::Menu || state == GameStates::Results)
        if (ConnectionManager* connection = ConnectionManager::Instance())
            connection->CheckConnection();
}

void GameManager::ResetToState(GameStates state) {
    StartRoutine(ResetRoutine(state));
}

// The curtain is asked for first and runs on its own timer; nothing here waits for it to lift.
// Listeners see the Reset state before OnGameReset fires, and the target state follows at the end
// of that frame, so code that runs on the reset has finished its immediate work by then.
Engine::Routine GameManager::ResetRoutine(GameStates target) {
    if (LoadingManager* loading = LoadingManager::Instance()) {
        const AdsManager* ads = AdsManager::Instance();
        loading->ResetScene(ads && ads->AdWillPlay());
    }
    co_await Engine::Seconds{0.2f};
    SetGameState(GameStates::Reset);
    OnGameReset.Invoke();
    co_await Engine::EndOfFrame{};
    SetGameState(target);
}

bool GameManager::IsGameplayActive() const {
    return _state == GameStates::Swing || _state == GameStates::Ball || _state == GameStates::Rage;
}

}  // namespace Gorsefield
