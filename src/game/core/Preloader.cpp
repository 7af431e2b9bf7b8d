/*
 * Runs start-up as a routine, so the 1.5 second wait suspends only this sequence and not the
 * frames.
 */
#include "game/core/Preloader.h"

#include "engine/platform/Application.h"
#include "game/core/LoadingManager.h"
#include "game/core/TallowmereConstants.h"

namespace Gorsefield {

void Preloader::Start() {
    StartRoutine(Run());
}

Engine::Routine Preloader::Run() {
    Engine::Application::SetTargetFrameRate(30);
    Engine::Application::SetSleepTimeout(Engine::SleepTimeout::NeverSleep);
    co_await Engine::Seconds{1.5f};
    // Without a loading manager the routine simply ends and no scene is requested.
    if (LoadingManager* loading = LoadingManager::Instance())
        loading->LoadScene(Tallowmere::TallowmereConstants::SCENE_GAME, true);
}

}  // namespace Gorsefield
