/*
 * Assembles the gameplay scene: a camera, a world root and a screen canvas, then one builder call
 * for each part of the game. The order follows the data handed on: the swing's parts go to the
 * ball, both go to the course, and the course's ground height goes to the obstacles.
 */
#include "engine/core/Runtime.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/menus/MenuArt.h"
#include "game/menus/ReplayScreens.h"
#include "game/scenes/AdsContent.h"
#include "game/scenes/BallContent.h"
#include "game/scenes/CourseContent.h"
#include "game/scenes/FlightHudContent.h"
#include "game/scenes/MenusContent.h"
#include "game/scenes/ObstacleContent.h"
#include "game/scenes/ProgressContent.h"
#include "game/scenes/ReplayContent.h"
#include "game/scenes/SceneContent.h"
#include "game/scenes/SoundContent.h"
#include "game/scenes/SwingContent.h"
#include "game/scenes/WaveContent.h"

namespace Gorsefield {

void BuildGameplayScene(Engine::Runtime& runtime) {
    // The course sets the camera's size and place; behind everything it clears to the sky.
    Engine::GameObject& camera = runtime.CreateObject("MainCamera");
    auto& cam = camera.AddComponent<Engine::Camera>();
    cam.SetBackgroundColor(MenuArt(runtime).C("sky_clear"));
    camera.GetTransform().SetPosition({0, 0, -10});

    // The world and the screens; each part of the game adds its objects under these.
    Engine::GameObject& world = runtime.CreateObject("World");
    Engine::GameObject& canvas = runtime.CreateObject("Canvas");
    canvas.AddComponent<Engine::RectTransform>();
    canvas.AddComponent<Engine::Canvas>();
    BuildSound(runtime);
    BuildProgress(runtime);
    const SwingParts swing = BuildSwing(runtime, world, canvas);
    const BallParts ball = BuildBall(runtime, world, swing);
    BuildFlightHud(runtime, canvas);
    // Needs the ball to exist, since it takes away the ground the ball has stood on until now.
    const CourseParts course = BuildCourse(runtime, world, camera, canvas, swing, ball);
    // The ground height is known only once the course is built, so the carts cannot come earlier.
    BuildObstacles(runtime, world, course.groundTop);
    BuildWaves(runtime, world, &camera, canvas);
    BuildReplays(runtime);
    BuildMenus(runtime, canvas);
    BuildReplayScreens(runtime, canvas);
    BuildAds(runtime, canvas);
}

}  // namespace Gorsefield
