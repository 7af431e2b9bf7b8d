#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/scenes/Scene.h"

namespace Engine {

class Runtime;

// Builds a scene's objects in code; runs with the new scene active.
using SceneBuilder = std::function<void(Runtime&)>;

// Named scene builders and the loading of one scene at a time. A load replaces every loaded
// scene but the one that holds objects marked to survive loads.
class SceneManager {
public:
    explicit SceneManager(Runtime& runtime) : runtime_(runtime) {}

    void Register(std::string name, SceneBuilder builder);
    bool Has(const std::string& name) const { return builders_.contains(name); }

    // Starts a load that completes at the start of the next frame.
    std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    // Loads at once; for the first scene and for tests.
    bool LoadScene(const std::string& name);

    Scene GetActiveScene() const { return active_; }
    const std::vector<Scene>& LoadedScenes() const { return loaded_; }
    Scene PersistentScene();

    // (previous active scene, new active scene)
    Event<Scene, Scene> ActiveSceneChanged;
    Event<Scene> SceneLoaded;

    // Runtime hook: runs the pending loads at the start of a frame.
    void ProcessPendingLoads();
    Scene CreateScene(const std::string& name);

private:
    struct Pending {
        std::string name;
        std::shared_ptr<AsyncOperation> op;
    };
    bool DoLoad(const std::string& name);

    Runtime& runtime_;
    std::map<std::string, SceneBuilder> builders_;
    std::vector<Pending> pending_;
    std::vector<Scene> loaded_;
    Scene active_;
    Scene persistent_;
    int nextHandle_ = 0;
};

}  // namespace Engine
