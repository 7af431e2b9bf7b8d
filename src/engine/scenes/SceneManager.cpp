/*
 * Turns registered names into the active scene. LoadScene and ProcessPendingLoads both go through
 * DoLoad, while LoadSceneAsync only queues a known name. DoLoad unloads the old scenes, makes the
 * new one active, runs its builder, then raises ActiveSceneChanged before SceneLoaded.
 */
#include "engine/scenes/SceneManager.h"

#include <algorithm>

#include "engine/core/Runtime.h"
#include "engine/platform/Log.h"

namespace Engine {

void SceneManager::Register(std::string name, SceneBuilder builder) {
    builders_[std::move(name)] = std::move(builder);
}

Scene SceneManager::CreateScene(const std::string& name) {
    // Incrementing first gives the first scene handle 1, so 0 stays free for "no scene".
    Scene s{++nextHandle_, name};
    loaded_.push_back(s);
    return s;
}

Scene SceneManager::PersistentScene() {
    if (!persistent_.IsValid()) persistent_ = CreateScene("DontDestroyOnLoad");
    return persistent_;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    auto op = std::make_shared<AsyncOperation>();
    if (!Has(name)) {
        Log::Error("SCENES - no scene named \"" + name + "\"");
        op->done = op->failed = true;
        return op;
    }
    pending_.push_back({name, op});
    return op;
}

bool SceneManager::LoadScene(const std::string& name) {
    return DoLoad(name);
}

void SceneManager::ProcessPendingLoads() {
    std::vector<Pending> work;
    // Swapping the queue out keeps the loop's vector stable: a load requested by a builder or
    // listener waits for the next call.
    work.swap(pending_);
    for (Pending& p : work) {
        p.op->failed = !DoLoad(p.name);
        p.op->done = true;
    }
}

bool SceneManager::DoLoad(const std::string& name) {
    const auto it = builders_.find(name);
    if (it == builders_.end()) {
        Log::Error("SCENES - no scene named \"" + name + "\"");
        return false;
    }
    const Scene previous = active_;
    // Walks a copy, so changes to loaded_ during an unload cannot disturb the loop.
    for (const Scene& s : std::vector<Scene>(loaded_)) {
        if (s == persistent_) continue;
        runtime_.UnloadScene(s.handle);
    }
    std::erase_if(loaded_, [&](const Scene& s) { return !(s == persistent_); });
    active_ = CreateScene(name);
    // Copied, so registering the same name again mid-build does not replace the function being
    // run.
    const SceneBuilder builder = it->second;
    runtime_.BuildDeferred([&] { builder(runtime_); });
    ActiveSceneChanged.Invoke(previous, active_);
    SceneLoaded.Invoke(active_);
    return true;
}

}  // namespace Engine
