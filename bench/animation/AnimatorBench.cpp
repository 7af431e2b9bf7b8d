/*
 * Measures one Runtime::Step with 200 animators playing the same looping controller. Each root
 * object carries an Animator and has a child called Panel, the name the clip's tracks use. All
 * objects and listeners are set up before the timed loop, so only stepping is counted.
 */
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/animation/Animator.h"
#include "engine/core/Runtime.h"

namespace {

// One frame of 200 animated panels: three eased transform tracks and an event each, looping.
void TwoHundredAnimatorsOneFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    runtime.GetApplication().targetFrameRate = 30;
    auto controller = std::make_shared<Engine::AnimatorController>();
    Engine::AnimationClip clip;
    clip.loop = true;
    clip.tracks = {
        {"Panel",
         "position.y",
         {{0.0f, 0.0f, Engine::Easing::Ease::CubicInOut}, {0.5f, 5.0f}, {1.0f, 0.0f}},
         {}},
        {"Panel", "rotation", {{0.0f, 0.0f, Engine::Easing::Ease::BounceOut}, {1.0f, 30.0f}}, {}},
        {"Panel", "scale.x", {{0.0f, 1.0f, Engine::Easing::Ease::ExpoOut}, {1.0f, 2.0f}}, {}},
    };
    // Set at 0.5, the same time as the middle key of position.y, where its value is 5.
    clip.events = {{0.5f, "Half", "", 0.0f}};
    controller->states = {{"Loop", clip}};
    long halves = 0;
    for (int i = 0; i < 200; ++i) {
        Engine::GameObject& root = runtime.CreateObject("Screen");
        runtime.CreateObject("Panel", &root.GetTransform());
        auto& animator = root.AddComponent<Engine::Animator>(controller);
        animator.OnAnimationEvent("Half").Listen(
            [&halves](const Engine::AnimationEvent&) { ++halves; });
    }
    // Taken outside the timing so that first-frame work stays out of the result.
    runtime.Step();
    for (auto _ : state)
        runtime.Step();
    benchmark::DoNotOptimize(halves);
}
BENCHMARK(TwoHundredAnimatorsOneFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
