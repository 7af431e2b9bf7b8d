#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <unordered_map>
#include <vector>

#include "engine/core/Clock.h"
#include "engine/core/ComponentIndex.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Time.h"
#include "engine/core/TypeTable.h"
#include "engine/core/UpdatePass.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/scenes/SceneManager.h"

namespace Engine {

struct RuntimeConfig {
    bool simulatedClock = true;
    bool headless = true;
    std::uint64_t seed = 0;
};

// The world the game runs in: every object, the scenes, time, routines, input and the
// subsystems, stepped one frame at a time. Exactly one runtime is current at a time (the
// engine's documented singleton); tests make their own.
//
// Frame order: scene loads; fixed steps (FixedUpdate, then each subsystem's step and
// callbacks); input; Start of new components; Update; routines; LateUpdate; render;
// end-of-frame routines; deferred destruction.
class Runtime {
public:
    explicit Runtime(RuntimeConfig config = {});
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;
    ~Runtime();

    static Runtime& Current();
    static Runtime* CurrentOrNull();

    const RuntimeConfig& Config() const { return config_; }

    GameObject& CreateObject(std::string name, Transform* parent = nullptr);
    // Copies an object tree with its components; the copy is awake before this returns.
    GameObject& Instantiate(const GameObject& original, Transform* parent = nullptr);
    void Destroy(GameObject& object);
    void Destroy(Component& component);
    void DontDestroyOnLoad(GameObject& object);

    // The first active object of that name or path (GameObject::MatchesPath).
    GameObject* Find(std::string_view name) const;
    GameObject* FindIncludingInactive(std::string_view name) const;
    template <class T>
    T* FindObjectOfType(bool includeInactive = false) const {
        for (Component* c : IndexOf<T>().items) {
            if (Findable(*c, includeInactive)) return CastTo<T>(c);
        }
        return nullptr;
    }
    template <class T>
    std::vector<T*> FindObjectsOfType(bool includeInactive = false) const {
        std::vector<T*> out;
        for (Component* c : IndexOf<T>().items) {
            if (Findable(*c, includeInactive)) out.push_back(CastTo<T>(c));
        }
        return out;
    }
    // The live instance of a manager: searched on first use, cached, searched again when
    // the cached one was destroyed.
    template <class T>
    T* Instance() {
        WeakRef<Component>& slot =
            instances_.template FindOrAdd<T>([] { return WeakRef<Component>{}; });
        if (Component* c = slot.Get()) return static_cast<T*>(c);
        T* found = FindObjectOfType<T>();
        slot = WeakRef<Component>(found);
        return found;
    }
    const std::vector<std::unique_ptr<GameObject>>& Objects() const { return objects_; }
    std::size_t ObjectCount() const { return objects_.size(); }
    // Objects made and freed since the runtime began, to show that pooled play makes none.
    std::uint64_t ObjectsCreated() const { return objectsCreated_; }
    std::uint64_t ObjectsDestroyed() const { return objectsDestroyed_; }

    template <class T>
    T& GetSubsystem() {
        if (T* t = FindSubsystem<T>()) return *t;
        subsystems_.push_back(std::make_unique<T>());
        T& made = static_cast<T&>(*subsystems_.back());
        CacheSubsystem<T>(made);
        return made;
    }
    template <class T>
    T* FindSubsystem() const {
        if (Subsystem* const* cached = subsystemCache_.template Find<T>())
            return static_cast<T*>(*cached);
        for (auto& s : subsystems_) {
            if (auto* t = dynamic_cast<T*>(s.get())) {
                CacheSubsystem<T>(*t);
                return t;
            }
        }
        return nullptr;
    }
    void AddSubsystem(std::unique_ptr<Subsystem> subsystem);

    // Runs one frame.
    void Step();
    // Runs frames until `seconds` of game time have passed (or a quit was requested).
    void RunFor(double seconds);

    TimeState& GetTime() { return time_; }
    RoutineScheduler& GetRoutines() { return routines_; }
    RandomSource& GetRandom() { return random_; }
    InputState& GetInput() { return input_; }
    SceneManager& GetScenes() { return scenes_; }
    ApplicationState& GetApplication() { return application_; }
    Clock& GetClock() { return *clock_; }
    // Before the first frame: a clock of the caller's (a recording or a replay of frame times).
    void SetClock(std::unique_ptr<Clock> clock) { clock_ = std::move(clock); }
    // Ids count up from 1 in each runtime, so a seeded run numbers its objects the same way.
    int NextInstanceId() { return ++lastInstanceId_; }

private:
    friend class GameObject;
    friend class Component;
    friend class SceneManager;

    // Lifecycle plumbing used by GameObject and Component.
    void RefreshActive(GameObject& object);
    void AwakeAndEnable(Component& c);
    void Disable(Component& c);
    void QueueStart(Component& c);
    void UnloadScene(int sceneHandle);
    void DestroyNow(GameObject& object);
    void CommitDestroyed();
    void DestroyComponentNow(GameObject& owner, Component& c);
    // Runs `build` with Awake held back, then wakes every object it made in creation order,
    // so an Awake can find components added after its own.
    template <class F>
    void BuildDeferred(F&& build) {
        const std::size_t first = objects_.size();
        ++deferLifecycle_;
        build();
        --deferLifecycle_;
        WakeFrom(first);
    }
    void WakeFrom(std::size_t firstObject);

    // Type look-ups: a list per component type asked for, kept up to date from then on, and
    // the subsystem found for each type (subsystems stay until the runtime goes).
    template <class T>
    static bool IsComponentOf(const Component& c) {
        return dynamic_cast<const T*>(&c) != nullptr;
    }
    template <class T>
    static T* CastTo(Component* c) {
        if constexpr (std::is_base_of_v<Component, T>) {
            return static_cast<T*>(c);
        } else {
            return dynamic_cast<T*>(c);
        }
    }
    template <class T>
    ComponentIndex& IndexOf() const {
        return componentIndexes_.template FindOrAdd<T>(
            [this] { return BuildIndex(&IsComponentOf<T>); });
    }
    ComponentIndex BuildIndex(bool (*matches)(const Component&)) const;
    static bool Findable(const Component& c, bool includeInactive);
    void IndexComponent(Component& c);
    template <class T>
    void CacheSubsystem(T& subsystem) const {
        subsystemCache_.template FindOrAdd<T>([] { return static_cast<Subsystem*>(nullptr); }) =
            &subsystem;
    }
    // Puts a started, live component on the lists of the passes it takes part in.
    void ListForPasses(Component& c);
    void PrunePassLists();
    std::uint64_t NextUpdateOrder() { return ++lastUpdateOrder_; }
    void RunFixedSteps();
    void StartPending();

    int CurrentSceneForNewObjects() const;
    GameObject& CloneTree(const GameObject& original, Transform* parent, CloneMap& map,
                          std::vector<GameObject*>& created);

    RuntimeConfig config_;
    std::unique_ptr<Clock> clock_;
    TimeState time_;
    RoutineScheduler routines_;
    RandomSource random_;
    InputState input_;
    ApplicationState application_;
    SceneManager scenes_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    UpdatePassList fixedPass_{UpdatePass::Fixed};
    UpdatePassList framePass_{UpdatePass::Frame};
    UpdatePassList latePass_{UpdatePass::Late};
    std::uint64_t lastUpdateOrder_ = 0;
    std::vector<WeakRef<Component>> pendingStart_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    TypeTable<WeakRef<Component>> instances_;
    mutable TypeTable<ComponentIndex> componentIndexes_;
    // For each concrete component type, whether it belongs on each index (by the index's place
    // in componentIndexes_, filled as they come). A type decides it, and asking C++ instead (a
    // dynamic_cast, which compares type names) for every component and every index was a tenth
    // of a scene build.
    mutable std::unordered_map<const std::type_info*, std::vector<bool>> membership_;
    mutable TypeTable<Subsystem*> subsystemCache_;
    int lastInstanceId_ = 0;
    std::uint64_t objectsCreated_ = 0;
    std::uint64_t objectsDestroyed_ = 0;
    int deferLifecycle_ = 0;  // while building a scene or a copy, Awake waits for the whole tree
    bool pendingDestroy_ = false;
    bool firstFrame_ = true;
    Runtime* previous_ = nullptr;
};

// The one shared form of every manager's Instance accessor.
template <class T>
T* Instance() {
    Runtime* r = Runtime::CurrentOrNull();
    return r ? r->Instance<T>() : nullptr;
}

inline void Destroy(GameObject& object) {
    object.GetRuntime().Destroy(object);
}
inline void Destroy(Component& component) {
    component.GetGameObject().GetRuntime().Destroy(component);
}

}  // namespace Engine
